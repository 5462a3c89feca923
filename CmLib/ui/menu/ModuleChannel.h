#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QLocalServer;
class QWidget;

namespace orv::ui {

// How a program of the family finds a sibling that is already running for the same user and
// brings its window forward. Each program's main window listens on a local socket named after
// its module, in the user's private runtime folder; a sibling that connects asks it to restore
// its window and bring it to the front, and hears when that was done.
class ModuleChannel : public QObject
{
    Q_OBJECT

public:
    // Listens for the module on behalf of the window. When another program of the module
    // already listens, this one does not (the sibling finds that one); a socket left by a
    // program that ended without closing it is removed first.
    ModuleChannel(int moduleId, QWidget *window);
    ~ModuleChannel() override;

    bool IsListening() const;

    // The socket of a module for the user running this program.
    static QString SocketPath(int moduleId);

    // Asks the program of the module that runs for this user to restore its window and come
    // to the front; true once it answered that it did. False when none runs (or it did not
    // answer in time).
    static bool BringForward(int moduleId);

private:
    void serve();

    QPointer<QWidget> m_window;
    QLocalServer *m_server = nullptr;
};

} // namespace orv::ui
