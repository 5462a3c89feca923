#pragma once

#include "platform/firebird/WriteTurnWaiter.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

class QWidget;

namespace orv::ui {

// What the windows show while their thread waits for the write turn another program holds on
// an embedded database (a HotSync, another station): the wait cursor, and a line in the status
// bar of every window shown saying why, painted again while the wait lasts. Nothing else of
// the program runs meanwhile: its events wait for the end of the wait, when all is as it was.
class WriteTurnWaitIndicator : public orv::WriteTurnWaiter
{
public:
    static QString StatusLine();

    void waitBegins(const QString &databaseName) override;
    void stillWaiting() override;
    void waitEnds() override;

private:
    void repaintBars();

    QList<QPointer<QWidget>> m_bars;   // the status bars showing the line, while they live
    int m_waits = 0;   // begun and not yet ended
};

} // namespace orv::ui
