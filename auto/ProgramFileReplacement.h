#pragma once

#include <QtCore/QString>

// Replaces one program file with the unpacked download, keeping the old file as ".bak"
// until the new one carries the offered version. Each step raises orv::Exception with the
// reason when it fails; rollback() then puts the old file back.
class ProgramFileReplacement
{
public:
    ProgramFileReplacement(QString source, QString destination, QString version);
    ~ProgramFileReplacement();

    const QString &destination() const { return m_destination; }
    QString backup() const { return m_destination + u".bak"; }

    // Unpacks the gzip-packed source into a new file beside the destination, with the old
    // file's permissions (0755 for a new program). Nothing of the old file is touched yet.
    void unpack();
    // Moves the old file to ".bak" (a stale one from an earlier run goes first; when the
    // move fails the old file stays and nothing changed) and the new one in its place.
    void swap();
    // The new file must carry exactly the offered version text.
    void verify() const;
    // Success: the ".bak" copy goes.
    void finish();
    // Failure: the old file comes back from ".bak", when there is one.
    void rollback();

private:
    QString m_source;
    QString m_destination;
    QString m_version;
    QString m_unpacked;   // the new file beside the destination until swapped in
    bool m_backedUp = false;
    bool m_swapped = false;
};
