#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

namespace orv::voda {

// The bitmaps the signature tool left in a work folder: each named by the position of its
// record (1 for the first), leading zeros allowed; a name that is no number (the stamped
// copies, the summary) stands for no record.
class SignatureFiles
{
public:
    // Reads the folder's "*.bmp" files once; nothing but the conduit writes there
    // afterwards, and what it writes never reads as a position.
    explicit SignatureFiles(const QString &folder);

    int count() const { return m_count; }
    // The file of the record at that position; empty when there is none.
    QString find(int position) const;

    // The position a file name stands for: its lower-cased name with every ".bmp" removed,
    // read as a decimal number; -1 when it is not one.
    static int positionOf(const QString &fileName);

private:
    int m_count = 0;
    QHash<int, QString> m_byPosition;   // the first name for each position
};

} // namespace orv::voda
