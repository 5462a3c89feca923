#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <sys/types.h>

namespace orv {

// Why the local database server cannot be had, in the user's words: one sentence each, naming
// the cause and what to do. The programs and the server's keeper (which leaves its sentence
// in the lock folder for the program that started it) take their texts from here alone.
class LocalServerRefusal
{
public:
    enum Cause {
        ServerNotInstalled,    // the Firebird server program is missing
        KeeperMissing,         // %1: the keeper's program
        KeeperNotStarted,      // %1: the keeper's program, %2: why
        FolderReadOnly,        // %1: the folder
        FolderNotWritable,     // %1: the folder
        FolderOfAnotherUser,   // %1: the folder, %2: its owner
        FolderWritableByOthers, // %1: the lock folder
        FolderAboveOfAnotherUser, // %1: a folder above the lock folder, %2: its owner
        FolderAboveWritableByOthers, // %1: a folder above the lock folder
        FolderOpenToOthers,    // %1: the folder
        FolderNotMade,         // %1: the folder, %2: why
        NotAFolder,            // %1: the path
        NotAFolderOfAnotherUser, // %1: the path, %2: its owner
        DiskFull,              // %1: the folder
        NoFileLocks,           // %1: the folder
        NoAnswerAtStart,       // %1: seconds
        NoAnswer,              // a running server that answers nobody
        NoAnswerInUse,         // the same, %1: how many other programs use it
        ProgramStopped,        // %1: the program, %2: its process
        ServerStopped,         // %1: the server's process
        LockHeld,              // %1: the program, %2: its process, %3: seconds
        LockHeldByAnother,     // %1: seconds
        FloodedByUser,         // %1: the other user, %2: how many connections
        ServerPortTaken,       // the server found its port taken
        NoFreePort,            // no port of 127.0.0.1 could be had
        UnencryptedLine,       // %1: the port, whose listener would not encrypt the line
        ServerReasonFile,      // %1: the server's own reason file
        KeeperReasonFile,      // %1: the keeper's log
    };

    // The sentence of a cause, its arguments put in.
    static QString text(Cause cause, const QStringList &arguments = {});

    // Why nothing could be written in the folder (or made in it), from the error of the call
    // that failed; with no error known (0), from what its file system answers: read-only or
    // full. Empty when neither tells.
    static QString unwritableFolder(const QString &folder, int error);

    // The folder belongs to another user (who could change what is in it).
    static QString anotherUsersFolder(const QString &folder, uid_t owner);
    // Another user keeps connections open to the server's port.
    static QString floodedBy(uid_t user, int connections);

    // Something else than a folder stands at the path: the user's to remove, or, another's,
    // his or the administrator's (in a sticky folder as /tmp nobody else may).
    static QString notAFolder(const QString &path, uid_t owner);

    // The user's name, to name him to another.
    static QString userName(uid_t user);

    // The server's own words when it did not start (what it wrote into its reason file):
    // the sentence of a cause they show, else the file named.
    static QString serverReason(const QString &words, const QString &reasonFile);
};

} // namespace orv
