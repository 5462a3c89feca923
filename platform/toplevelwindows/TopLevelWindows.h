#pragma once

#include "platform/process/ProcessIdentity.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace orv {

// A top-level window as a window search finds it: its class and the process it belongs to.
struct WindowHandle
{
    QString className;
    ProcessIdentity process;
};

// The stand-in for the desktop's list of top-level windows, enough to find a program's main
// window by class and post it the quit message. A program that shows such a window registers
// it while it lives; the registry is a folder with one file per window ("<class>.<pid>"
// holding the process's identity), so a window left behind by a crashed program is seen as
// gone. $ORV_WINDOWS_HOME, else $XDG_STATE_HOME (or ~/.local/state) + "/OrvSolutions/windows".
class TopLevelWindows
{
public:
    static QString defaultFolder();

    // Keeps a window registered until destroyed.
    class Registration
    {
    public:
        ~Registration();
        Registration(const Registration &) = delete;
        Registration &operator=(const Registration &) = delete;

    private:
        friend class TopLevelWindows;
        explicit Registration(QString fileName) : m_fileName(std::move(fileName)) {}
        QString m_fileName;
    };

    // Registers a window of the class for the running process; null when the folder
    // cannot be written.
    static std::unique_ptr<Registration> registerWindow(const QString &className,
                                                        const QString &folder = defaultFolder());

    // A live window of the class (classes matched without regard to case), as FindWindow.
    static std::optional<WindowHandle> findWindow(const QString &className, const QString &folder = defaultFolder());

    // Posts the quit message to the window's program: it leaves its message loop and ends.
    // Here that is SIGTERM to that very process, which the program handles as its quit.
    static bool postQuitMessage(const WindowHandle &window);
};

} // namespace orv
