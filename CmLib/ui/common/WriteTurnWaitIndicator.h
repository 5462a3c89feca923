#pragma once

#include "platform/firebird/WriteTurnWaiter.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

class QWidget;

namespace orv::ui {

// What the windows show while their thread waits for the write turn another program holds on
// an embedded database (a HotSync, another station): the wait cursor, and a line in the status
// bar of every window shown saying why; the windows keep painting meanwhile, user input left
// for after the wait. All is as it was once the wait ends.
class WriteTurnWaitIndicator : public orv::WriteTurnWaiter
{
public:
    static QString StatusLine();

    void waitBegins(const QString &databaseName) override;
    void stillWaiting() override;
    void waitEnds() override;

private:
    QList<QPointer<QWidget>> m_bars;   // the status bars showing the line, while they live
    bool m_cursorSet = false;
};

} // namespace orv::ui
