#pragma once

#include <QtCore/QString>

#include <sys/types.h>

namespace orv {

// Opens a folder by walking its path from / one entry at a time, each opened once without
// following it and checked on its descriptor, as sshd's StrictModes checks a user's files:
// every folder on the way the user's or the administrator's and writable by nobody else, or
// sticky (as /tmp), where nobody else can rename the user's entry below; a link followed
// only when the user's or the administrator's; the folder itself the user's and writable by
// nobody else. Another user can then neither swap an entry between two calls nor rename the
// folder away afterwards: what was checked is what is opened, and stays where it was.
// Missing folders are made on the way (the last one the user's alone).
class CheckedFolder
{
public:
    // The folder's descriptor (read-only, closed on exec), or -1 with why in the user's words,
    // naming the folder that failed.
    static int open(const QString &path, QString *why);
};

} // namespace orv
