#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>

class QWidget;

namespace orv::ui {
class HintBar;
}

// The process-wide keyboard and focus controller: it reports an arrow key pressed on a push
// button to the button's window (message 1527), and, once activated, keeps the hint panel of
// the status bar of the window that holds the focus up to date.
class TCmFocusController : public QObject
{
    Q_OBJECT

public:
    // The one controller, made on first use; it lives as long as the application object.
    static TCmFocusController *Instance();

    // True: follow the focus from now on (the start-up routine switches it on); False: stop.
    void Activate(bool on);
    bool Active() const { return bool(m_focusChanged); }

    void RegisterStatusBar(orv::ui::HintBar *bar);
    void UnregisterStatusBar(orv::ui::HintBar *bar);
    // The status bar of a window; null when it has none.
    orv::ui::HintBar *StatusBarOf(const QWidget *window) const;
    const QList<orv::ui::HintBar *> &StatusBars() const { return m_statusBars; }

    // The application's look at a key press before anything else handles it (the key goes on
    // as usual).
    void ApplicationKeyDown(QWidget *activeControl, int key);

private:
    explicit TCmFocusController(QObject *parent);
    void activeControlChanged(QWidget *focusWidget);

    QMetaObject::Connection m_focusChanged;
    QList<orv::ui::HintBar *> m_statusBars;
};
