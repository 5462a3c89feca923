/*
 * Reads a four-part version out of a section of an ELF file and formats it with dots. The stamp is
 * an eight-byte mark followed by four 16-bit numbers in the byte order ElfSections reports.
 */
#include "platform/fileversion/FileVersion.h"

#include "platform/fileversion/ElfSections.h"

namespace orv {

namespace {

constexpr char Magic[] = "ORVFVER1";
constexpr qsizetype MagicSize = 8;
constexpr qsizetype StampSize = MagicSize + 4 * 2;

} // namespace

QString FileVersion::toString() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(parts[0]).arg(parts[1]).arg(parts[2]).arg(parts[3]);
}

std::optional<FileVersion> FileVersion::read(const QString &fileName)
{
    const auto section = ElfSections(fileName).section(QByteArrayLiteral(".orv_fileversion"));
    const QByteArray *bytes = section ? &section->bytes : nullptr;
    // The size test keeps the at() calls below in range; bytes after the stamp are ignored.
    if (!bytes || bytes->size() < StampSize || !bytes->startsWith(QByteArrayView(Magic, MagicSize)))
        return std::nullopt;
    FileVersion version;
    for (int i = 0; i < 4; ++i) {
        const auto lo = static_cast<unsigned char>(bytes->at(MagicSize + 2 * i));
        const auto hi = static_cast<unsigned char>(bytes->at(MagicSize + 2 * i + 1));
        // The bytes 02 01 give 0x0102 = 258 in a little-endian file and 0x0201 = 513 in a
        // big-endian one.
        version.parts[i] = section->littleEndian ? quint16(lo | hi << 8) : quint16(hi | lo << 8);
    }
    return version;
}

} // namespace orv
