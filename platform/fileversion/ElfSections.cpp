/*
 * Finds a section by name in an ELF file and returns its bytes together with the file's byte
 * order. The identification bytes choose a Layout and a byte order, the file header then gives the
 * place of the section table, and that table leads to the string table holding the section names.
 * Only then are the sections walked and their names compared. Reads after the file header go
 * through readAt, which checks the range first, and numbers are decoded by Fields.
 */
#include "platform/fileversion/ElfSections.h"

#include <QtCore/QFile>

namespace orv {

namespace {

constexpr quint32 SectionTypeNoBits = 8;
constexpr quint16 ExtendedIndex = 0xFFFF;     // SHN_XINDEX
// Bounds what a damaged size field can make readAt allocate.
constexpr qint64 MaxSectionRead = 64 * 1024 * 1024;

// Reads fixed-width fields from a block in the file's byte order.
class Fields
{
public:
    Fields(QByteArray bytes, bool littleEndian) : m_bytes(std::move(bytes)), m_little(littleEndian) {}

    // Callers check the range here or by the size of the block they read, since get() does not
    // check it.
    bool fits(qsizetype offset, qsizetype width) const { return offset >= 0 && offset + width <= m_bytes.size(); }

    // Takes the most significant byte first, whichever end it lies at: the bytes 34 12 read as
    // little-endian give 0x12, then 0x1234.
    quint64 get(qsizetype offset, int width) const
    {
        quint64 v = 0;
        for (int i = 0; i < width; ++i) {
            const quint64 byte = static_cast<unsigned char>(m_bytes.at(offset + (m_little ? width - 1 - i : i)));
            v = (v << 8) | byte;
        }
        return v;
    }

private:
    QByteArray m_bytes;
    bool m_little;
};

struct SectionHeader
{
    quint64 name = 0;
    quint64 type = 0;
    quint64 offset = 0;
    quint64 size = 0;
    quint64 link = 0;
};

// Where the fields of the headers lie, by class (32 or 64 bits).
struct Layout
{
    int headerSize, shoff, shoffWidth, shentsize, shnum, shstrndx;
    int name, type, offset, size, link, wordWidth;
};

constexpr Layout Elf32{52, 0x20, 4, 0x2E, 0x30, 0x32, 0x00, 0x04, 0x10, 0x14, 0x18, 4};
constexpr Layout Elf64{64, 0x28, 8, 0x3A, 0x3C, 0x3E, 0x00, 0x04, 0x18, 0x20, 0x28, 8};

std::optional<QByteArray> readAt(QFile &file, quint64 offset, quint64 size)
{
    // The offset is compared with the file size before it is subtracted, so the unsigned
    // difference cannot wrap; adding offset and size instead could overflow.
    if (size > quint64(MaxSectionRead) || offset > quint64(file.size()) || size > quint64(file.size()) - offset)
        return std::nullopt;
    if (!file.seek(qint64(offset)))
        return std::nullopt;
    QByteArray bytes = file.read(qint64(size));
    if (bytes.size() != qsizetype(size))
        return std::nullopt;
    return bytes;
}

} // namespace

ElfSections::ElfSections(const QString &fileName)
    : m_fileName(fileName)
{
}

std::optional<ElfSections::Section> ElfSections::section(const QByteArray &wanted) const
{
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray ident = file.read(16);
    if (ident.size() < 16 || !ident.startsWith("\x7f" "ELF"))
        return std::nullopt;
    // Byte 4 is the class (1 for 32 bits, 2 for 64) and byte 5 the byte order (1 little-endian, 2
    // big-endian).
    const char elfClass = ident.at(4);
    const char data = ident.at(5);
    if ((elfClass != 1 && elfClass != 2) || (data != 1 && data != 2))
        return std::nullopt;
    const Layout &l = elfClass == 2 ? Elf64 : Elf32;
    const bool little = data == 1;

    file.seek(0);
    const Fields header(file.read(l.headerSize), little);
    if (!header.fits(0, l.headerSize))
        return std::nullopt;
    const quint64 shoff = header.get(l.shoff, l.shoffWidth);
    const quint64 entSize = header.get(l.shentsize, 2);
    quint64 count = header.get(l.shnum, 2);
    quint64 namesIndex = header.get(l.shstrndx, 2);
    // The link field ends furthest into an entry of those read, so this one test covers them all:
    // at least 28 bytes for 32 bits, 44 for 64.
    if (shoff == 0 || entSize < quint64(l.link + 4))
        return std::nullopt;

    // Steps by the entry size the file states, so entries longer than the known fields are still
    // found at the right place.
    auto readHeader = [&](quint64 index) -> std::optional<SectionHeader> {
        const auto bytes = readAt(file, shoff + index * entSize, entSize);
        if (!bytes)
            return std::nullopt;
        const Fields f(*bytes, little);
        return SectionHeader{f.get(l.name, 4), f.get(l.type, 4), f.get(l.offset, l.wordWidth),
                             f.get(l.size, l.wordWidth), f.get(l.link, 4)};
    };

    // Many sections: the real count and names index live in section 0.
    if (count == 0 || namesIndex == ExtendedIndex) {
        const auto first = readHeader(0);
        if (!first)
            return std::nullopt;
        if (count == 0)
            count = first->size;
        if (namesIndex == ExtendedIndex)
            namesIndex = first->link;
    }
    // At most 1048576 sections are accepted, which bounds the loop below when the count is
    // corrupt.
    if (count == 0 || count > 65536 * 16 || namesIndex >= count)
        return std::nullopt;

    const auto namesHeader = readHeader(namesIndex);
    if (!namesHeader)
        return std::nullopt;
    const auto names = readAt(file, namesHeader->offset, namesHeader->size);
    if (!names)
        return std::nullopt;

    // Section 0 is the reserved null entry and never a candidate.
    for (quint64 i = 1; i < count; ++i) {
        const auto h = readHeader(i);
        if (!h)
            return std::nullopt;
        // A name outside the string table drops this section alone, whereas an unreadable header
        // ends the search.
        if (h->name >= quint64(names->size()))
            continue;
        // Names end at a zero byte; without one, the name runs to the end of the table.
        const qsizetype end = names->indexOf('\0', qsizetype(h->name));
        const QByteArray name = names->mid(qsizetype(h->name), end < 0 ? -1 : end - qsizetype(h->name));
        if (name != wanted)
            continue;
        // Such a section takes no space in the file, so its offset and size describe no bytes to
        // read. The first section with the wanted name settles the answer.
        if (h->type == SectionTypeNoBits)
            return std::nullopt;
        const auto bytes = readAt(file, h->offset, h->size);
        return bytes ? std::optional(Section{*bytes, little}) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace orv
