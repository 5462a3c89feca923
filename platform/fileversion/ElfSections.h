#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace orv {

// Reads one named section of an ELF file (32 or 64 bits, either byte order) through its
// section headers. Anything that is not a well-formed ELF file, or has no such section
// with contents, gives no result.
class ElfSections
{
public:
    struct Section
    {
        QByteArray bytes;
        bool littleEndian = true;     // the file's byte order, for the numbers inside
    };

    explicit ElfSections(const QString &fileName);

    std::optional<Section> section(const QByteArray &name) const;

private:
    QString m_fileName;
};

} // namespace orv
