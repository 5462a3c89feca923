#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <atomic>
#include <functional>
#include <utility>

namespace orv {
struct MessageRequest;
}

// The update check at the end of the start-up job: asks the maker's update feed whether a
// newer version of this program exists and, when the user agrees, starts the updater Auto
// elevated and asks the program to end so that Auto can replace it. Runs on the job's
// thread; its message boxes go through ShowMessage (the main thread's, in the job).
class TCmAutoUpdateWarning
{
public:
    TCmAutoUpdateWarning();

    // The full address of the feed, query included.
    QString Address;
    // This program's module id; the feed's entries are matched by it.
    int ModuleId = 0;
    // Set when the user accepts an update.
    std::atomic_bool *TerminateFlag = nullptr;
    // The folder of the program, of Auto and of the executables the feed names.
    QString ProgramFolder;
    // How the check shows its message boxes.
    std::function<int(const orv::MessageRequest &)> ShowMessage;

    // Asks by a multipart/form-data POST of the form fields instead of a GET.
    void SetUsePost(bool on);
    bool UsePost() const { return m_usePost; }
    void AddFormField(const QString &name, const QString &value);

    // The check: nothing when Auto is missing; a silent end when the feed does not answer
    // or answers no well-formed XML; else the first entry of this module with a version
    // newer than its executable's is offered.
    void CheckForUpdate();

    // Whether the folder holds the executable (a bare file name) and the offered version is
    // newer than its file's (0.0.0.0 without version information).
    bool IsNewerVersion(const QString &executable, const QString &offered) const;

    // The reply of the last request (empty when it failed).
    QByteArray Reply() const { return m_reply; }
    bool RequestSucceeded() const { return m_requestSucceeded; }

private:
    QByteArray fetch();
    void offer(const QString &version);

    bool m_usePost = false;
    QList<std::pair<QString, QString>> m_formFields;
    QByteArray m_reply;
    bool m_requestSucceeded = false;
};
