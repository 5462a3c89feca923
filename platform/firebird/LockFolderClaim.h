#pragma once

#include <QtCore/QString>

namespace orv {

// The embedded engines of several processes keep one database file sound only when they
// coordinate through the same lock folder (FIREBIRD_LOCK); with different folders each
// believes it is alone, and pages written by one are lost or damaged by the other.
//
// A claim marks a local database file, for as long as it lives, with this process's lock
// folder (a shared lock on a byte far past the end of the file that stands for the folder),
// and refuses the file when a process working through another folder holds it. Locks of
// open file descriptions (not of processes) are used, so the engine opening and closing the
// same file does not drop them. A name that reaches a server, or a file that does not exist
// (yet), claims nothing.
class LockFolderClaim
{
public:
    // Raises IBError with a message for the user when the file is held through another folder.
    explicit LockFolderClaim(const QString &databaseName);
    ~LockFolderClaim();

    LockFolderClaim(const LockFolderClaim &) = delete;
    LockFolderClaim &operator=(const LockFolderClaim &) = delete;

    // True for a plain path, false for "host:path" and the other server forms.
    static bool isLocalDatabase(const QString &databaseName);

private:
    int m_fd = -1;
};

} // namespace orv
