#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFileDevice>
#include <QtCore/QIODevice>
#include <QtCore/QString>

#include <optional>

namespace orv {

// A file written whole or not at all. What is written goes to a temporary file beside it,
// which takes the file's name in commit() only when every byte reached the disk; until then,
// and whenever writing fails, a file already there keeps its contents, and a new one is not
// there. QSaveFile alone commits a file cut short by a full disk (its last buffer is written
// while it closes, and a failure there goes uncounted), and after a failure may say no more
// than "Unknown error". Here the first failure ends the save and errorString() says why in
// the user's words ("Não há espaço suficiente no disco.", fileErrorMessage).
class FileSaver : public QIODevice
{
public:
    explicit FileSaver(const QString &fileName);
    // Without a commit that succeeded, the temporary file is removed.
    ~FileSaver() override;

    // Creates the temporary file; for writing only. False, with the reason, when it cannot.
    bool open(OpenMode mode = WriteOnly) override;
    // The access rights the file gets, instead of those of the file it replaces (or, for a
    // new one, the user's default).
    void setPermissions(QFileDevice::Permissions permissions) { m_permissions = permissions; }
    // Leaves making the file durable to the caller, who saves many files and syncs them together
    // (FolderSync) before anything relies on them; until then a crash of the machine may lose the
    // file or leave it empty. By default commit() syncs the file itself.
    void leaveSyncToCaller() { m_syncOnCommit = false; }
    // Writes what is held back, makes it durable and gives it the file's name; false, with
    // the reason, after any failure since open (the file then stays as it was).
    bool commit();

    // The file being saved (a link's target when the name is a link).
    QString fileName() const { return m_fileName; }
    // A write has failed: commit() will too, and further writes are refused.
    bool failed() const { return m_failed; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 size) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    bool fail(int error);
    bool writeThrough(const char *data, qint64 size);
    bool drain();
    void discard();

    QString m_fileName;
    QByteArray m_temporary;   // the temporary file's path, encoded
    int m_descriptor = -1;
    QByteArray m_buffer;      // small writes gathered into one
    bool m_failed = false;
    bool m_syncOnCommit = true;
    std::optional<QFileDevice::Permissions> m_permissions;
};

} // namespace orv
