#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

// The state a start of the desktop program works on, private to one test: the program's
// folder (ORV_PROGRAM_DIR), the registry file (ORV_REGISTRY_FILE) and the stand-in Zaza
// Desktop's folder (ZAZA_DESKTOP_HOME), for this process and the programs it starts; the
// build's program folder is on the PATH, where regsvr32 is found. The windows the conduit
// shows while regsvr32 registers it are answered from a file (ZAZA_DESKTOP_ANSWERS, none
// given: each gives up at once) and recorded, so no registration waits for a person; what a
// HotSync hands to the desktop (the signature summary) is recorded (ZAZA_DESKTOP_SHELL), never
// opened on the user's desktop.
class ProgramFolder
{
public:
    ProgramFolder();
    ~ProgramFolder();

    // The program's folder, with its trailing "/".
    QString folder() const;
    QString file(const QString &name) const { return folder() + name; }
    QString desktopHome() const;
    QString registryFile() const;
    // What the conduit showed while it was registered: "<window>\t<text>\t<answer>" lines.
    QStringList conduitWindows() const;
    // What the programs run here handed to the desktop: "<verb>\t<file>\t<parameters>" lines.
    QStringList shellRequests() const;
    // The start-up log the desktop program keeps in its folder (Log/Zaza.log), as text.
    QString startupLog() const;

    // Runs a program of the build with this state; its standard output (the exit code -1 when
    // it crashed or did not end within 30 s).
    QString runTool(const QString &program, const QStringList &arguments, int *exitCode = nullptr) const;

    // The stand-in Zaza Desktop as its installer leaves it, with HotSync users.
    void installHotSync(const QStringList &users) const;
    // The files queued for a HotSync user.
    QStringList queued(const QString &user) const;
    // The registered conduits, one "creator<TAB>library<TAB>title" line each.
    QStringList conduits() const;

    // A string value under the current user's "\Software\OrvSolutions\Servers".
    QString serversValue(const QString &name) const;
    void setServersValue(const QString &name, const QString &value) const;

    static QString buildProgram(const QString &name);

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};
