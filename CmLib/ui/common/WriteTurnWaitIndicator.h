#pragma once

#include "platform/firebird/WriteTurnWaiter.h"

#include <QtCore/QPointer>

class QWidget;

namespace orv::ui {

// What a window shows while its thread waits for the write turn another program holds on an
// embedded database (a HotSync, another station): the wait cursor, and a line in the status
// bar of the active window saying why; the windows keep painting meanwhile, user input left
// for after the wait. All is as it was once the wait ends.
class WriteTurnWaitIndicator : public orv::WriteTurnWaiter
{
public:
    static QString StatusLine();

    void waitBegins(const QString &databaseName) override;
    void stillWaiting() override;
    void waitEnds() override;

private:
    QPointer<QWidget> m_bar;   // the status bar showing the line, while it lives
    bool m_cursorSet = false;
};

} // namespace orv::ui
