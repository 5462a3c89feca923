/*
 * Converts a PDB file to and from header fields, two optional info blocks and a list of records.
 * The format stores where each block starts but not how long it is, so loading works out each end
 * from the other starts, and saving must write the blocks in exactly the order in which it
 * assigned their offsets. Both work on a complete image of the file in memory.
 */
#include "platform/zaza-desktop/common/HandheldDatabase.h"

#include "platform/rtl/SaveFile.h"

#include <QtCore/QDataStream>
#include <QtCore/QFile>

namespace orv::zaza {
namespace {

// Covers the 32-byte name and all fields up to and including the record count.
constexpr qint64 kHeaderSize = 78;
// Four bytes of offset, one of attributes and three of unique id.
constexpr qint64 kEntrySize = 8;

} // namespace

// The header fields are filled in before the later checks, so after a false return the object may
// hold a mixture and should not be used.
bool HandheldDatabase::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("não foi possível abrir o arquivo");
        return false;
    }
    const QByteArray all = file.readAll();
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (all.size() < kHeaderSize + 2)
        return fail(QStringLiteral("arquivo curto demais para o cabeçalho de um PDB"));

    QDataStream in(all);   // big-endian
    char rawName[32];
    in.readRawData(rawName, 32);
    name = QByteArray(rawName, qstrnlen(rawName, 32));
    quint32 appOffset, sortOffset, nextList;
    quint16 count;
    in >> attributes >> version >> created >> modified >> backedUp >> modificationNumber
       >> appOffset >> sortOffset >> type >> creator >> uniqueIdSeed >> nextList >> count;
    if (nextList != 0)
        return fail(QStringLiteral("listas de registros encadeadas não são suportadas"));
    // With this check every entry can be read without testing the stream: 3 records need at least
    // 78 + 24 + 2 = 104 bytes.
    if (all.size() < kHeaderSize + count * kEntrySize + 2)
        return fail(QStringLiteral("arquivo curto demais para a sua lista de registros"));

    QList<quint32> offsets;
    records.clear();
    for (int i = 0; i < count; ++i) {
        quint32 offset;
        quint8 attr, id0, id1, id2;
        in >> offset >> attr >> id0 >> id1 >> id2;
        offsets << offset;
        records.append({attr, (quint32(id0) << 16) | (quint32(id1) << 8) | id2, {}});
    }
    // A block or record runs to the next start that follows it, the last to the end.
    auto endOf = [&](quint32 start) {
        // Starts need not be in order, so all of them are compared. With records at 100 and 140 in
        // a file of 200 bytes, the first runs to 140 and the second to 200.
        qint64 end = all.size();
        for (quint32 o : offsets)
            if (o > start && o < end)
                end = o;
        if (sortOffset > start && sortOffset < end)
            end = sortOffset;
        return end;
    };
    auto slice = [&](quint32 start) {
        // Offset 0 marks an absent block, as save writes it; a start past the end also reads as
        // empty.
        if (start == 0 || start >= quint32(all.size()))
            return QByteArray();
        return all.mid(start, endOf(start) - start);
    };
    appInfo = slice(appOffset);
    sortInfo = slice(sortOffset);
    for (int i = 0; i < count; ++i)
        records[i].data = slice(offsets[i]);
    return true;
}

bool HandheldDatabase::save(const QString &path) const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    char rawName[32] = {};
    // Copying at most 31 bytes into the zeroed field keeps a NUL at its end.
    memcpy(rawName, name.constData(), std::min<qsizetype>(name.size(), 31));
    out.writeRawData(rawName, 32);
    // Where the first block after the record list begins: with 2 records, 78 + 16 + 2 = 96.
    quint32 next = quint32(kHeaderSize + records.size() * kEntrySize + 2);
    const quint32 appOffset = appInfo.isEmpty() ? 0 : next;
    next += appInfo.size();
    const quint32 sortOffset = sortInfo.isEmpty() ? 0 : next;
    next += sortInfo.size();
    out << attributes << version << created << modified << backedUp << modificationNumber
        << appOffset << sortOffset << type << creator << uniqueIdSeed << quint32(0)
        << quint16(records.size());
    for (const Record &r : records) {
        // An empty record gets offset 0. If it took the current position it would share its start
        // with the next block, and load would give it that block's bytes.
        out << (r.data.isEmpty() ? quint32(0) : next) << r.attributes
            << quint8(r.uniqueId >> 16) << quint8(r.uniqueId >> 8) << quint8(r.uniqueId);
        next += r.data.size();
    }
    // The two bytes between the record list and the data, already counted in the first offset.
    out << quint16(0);
    out.writeRawData(appInfo.constData(), appInfo.size());
    out.writeRawData(sortInfo.constData(), sortInfo.size());
    for (const Record &r : records)
        out.writeRawData(r.data.constData(), r.data.size());
    // The file changes only when every byte reached it: a cut file would lose the handheld.
    return orv::saveFile(path, bytes);
}

qsizetype HandheldDatabase::indexOfId(quint32 uniqueId) const
{
    // The first match wins; -1 means that no record has the id.
    for (qsizetype i = 0; i < records.size(); ++i)
        if (records[i].uniqueId == uniqueId)
            return i;
    return -1;
}

quint32 HandheldDatabase::nextUniqueId()
{
    // Starts from the highest of the seed, 0x1000 and the ids in use, so an empty database with
    // seed 0 gives 0x1001. The seed moves on with each call, so two calls in a row differ even
    // when no record was added between them.
    quint32 id = std::max<quint32>(uniqueIdSeed, 0x1000);
    for (const Record &r : records)
        id = std::max(id, r.uniqueId);
    // The mask keeps the id within the three bytes that a record entry has for it.
    uniqueIdSeed = (id + 1) & 0xFFFFFF;
    return uniqueIdSeed;
}

} // namespace orv::zaza
