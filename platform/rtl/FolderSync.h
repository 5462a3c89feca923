#pragma once

#include <QtCore/QString>

namespace orv {

// Makes the files saved in a folder durable all at once: one sync of the file system the folder
// is on (the files' data and names), where a sync of each file costs the more a file the more
// files the folder holds. Made before the files are written (FileSaver::leaveSyncToCaller), so
// that a failure to write any of them to the disk, before the sync or during it, is reported.
class FolderSync
{
public:
    explicit FolderSync(const QString &folder);
    ~FolderSync();
    FolderSync(const FolderSync &) = delete;
    FolderSync &operator=(const FolderSync &) = delete;

    // True when what was written on the folder's file system since this was made is on the
    // disk; false when not, or when the folder could not be opened, and errorString() says why.
    bool sync();
    QString errorString() const { return m_error; }

private:
    int m_descriptor = -1;
    QString m_error;
};

} // namespace orv
