/*
 * Reads and writes PDB files, and copies a database open on the handheld into one. Load and Save
 * share one big-endian layout: header, record entries, two bytes, application info, sort info,
 * then record data. The file stores offsets but no lengths, so Load derives each length from where
 * the next block starts, and Save has to append the blocks in the order in which it counted their
 * offsets. CopyOpenDbToPdb fills a new file object from the sync manager's little-endian blocks
 * and saves it.
 */
#include "components/pfg/VodaDbFile.h"
#include "components/pfg/ModifiedMemoryStream.h"
#include "components/pfg/VodaDesktop.h"
#include "components/pfg/VodaSyncError.h"
#include "components/pfg/VodaTextValues.h"

#include "platform/rtl/SaveFile.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QFile>
#include <QtCore/QtEndian>

#include <cmath>
#include <cstring>

namespace {

constexpr int kHeaderSize = 78;
constexpr int kEntrySize = 8;
// One buffer of this size receives the info blocks and the records in turn during a copy.
constexpr uint16_t kBufferSize = 65000;
constexpr TDateTime kUnixEpoch = 25569.0;   // 1970-01-01 as a day count

[[noreturn]] void fileError(const QFile &file)
{
    throw orv::Exception(QStringLiteral("I/O error %1: %2").arg(int(file.error())).arg(file.errorString()));
}

void saveWhole(const QString &fileName, const QByteArray &bytes)
{
    QString reason;
    if (!orv::saveFile(fileName, bytes, &reason))
        throw orv::Exception(QStringLiteral("I/O error: %1").arg(reason));
}

uint32_t be32(const char *p) { return qFromBigEndian<uint32_t>(p); }
uint16_t be16(const char *p) { return qFromBigEndian<uint16_t>(p); }
// The sync manager's blocks are little-endian.
uint32_t le32(const char *p) { return qFromLittleEndian<uint32_t>(p); }
uint16_t le16(const char *p) { return qFromLittleEndian<uint16_t>(p); }

void put32(QByteArray &out, uint32_t v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

void put16(QByteArray &out, uint16_t v)
{
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

} // namespace

// Zero stands for "no date" on both sides and becomes 0.0, not 1970. Otherwise whole days and the
// time of day are added separately: 129600 is 1 day and 43200 seconds, giving 25570.5.
TDateTime PdbSecondsToDateTime(uint32_t seconds)
{
    if (seconds == 0)
        return 0.0;
    return kUnixEpoch + seconds / 86400 + orv::encodeTime(int(seconds % 86400 / 3600), int(seconds % 3600 / 60), int(seconds % 60));
}

uint32_t DateTimeToPdbSeconds(TDateTime value)
{
    if (value == 0.0)
        return 0;
    // The result is unsigned, so a day before 1970 has no value to map to and raises an error.
    if (value < kUnixEpoch)
        throw EPDBError(QStringLiteral("The specified date \"%1\" is outside the valid date range").arg(orv::dateTimeToText(value)));
    const QTime t = orv::toQTime(value);
    // Whole days and clock time are combined as integers: 25570.5 gives 1 * 86400 + 12 * 3600 =
    // 129600.
    const int64_t days = int64_t(std::floor(value)) - int64_t(kUnixEpoch);
    return uint32_t(days * 86400 + t.hour() * 3600 + t.minute() * 60 + t.second());
}

TpfgVodaDbFile::TpfgVodaDbFile(const QString &fileName, bool createNew)
    : FileName(fileName)
    , m_saveOnFree(createNew)
    , m_appInfo(std::make_unique<TpfgModifiedMemoryStream>())
    , m_sortInfo(std::make_unique<TpfgModifiedMemoryStream>())
{
    // A new file object starts empty and does not look at the disk; an existing one is loaded at
    // once, so a read error comes out of the constructor.
    if (!createNew)
        Load();
}

TpfgVodaDbFile::~TpfgVodaDbFile()
{
    if (!m_saveOnFree)
        return;
    try {
        // Errors end here, so code that must know whether the file was written has to call Save
        // itself.
        Save();
    } catch (...) {
        // a destructor must not throw; Save() reports its errors to a direct caller
    }
}

void TpfgVodaDbFile::SetRecordCount(int count)
{
    // Records below the new count keep their content, and a negative count is taken as 0.
    m_records.resize(std::max(0, count));
}

void TpfgVodaDbFile::SetRecord(int index, uint8_t attributes, int32_t size, const void *data, int8_t category, uint32_t uniqueID)
{
    // at() raises an error for an index outside the list, so SetRecordCount has to come first.
    Entry &e = m_records.at(index);
    // The bytes are copied, which lets the caller reuse its buffer for the next record.
    e.data = QByteArray(static_cast<const char *>(data), std::max(0, size));
    e.hasData = data != nullptr && size > 0;
    e.uniqueId = uniqueID;
    // The category is a signed byte; its remainder keeps the sign as Delphi's mod does.
    e.attributes = uint8_t((attributes & 0xF0) + (category % 16));
    // Bit 0x08 lies in the half given to the category, so it is carried over to 0x80: attributes
    // 0x48 with category 3 give 0x40 + 3 = 0x43, then 0xC3.
    if (attributes & 0x08)
        e.attributes |= 0x80;
}

void TpfgVodaDbFile::Load()
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        fileError(file);
    const QByteArray all = file.readAll();
    file.close();
    if (all.size() < kHeaderSize)
        throw orv::Exception(QStringLiteral("I/O error 38: Read beyond end of file"));
    const char *h = all.constData();
    // The name ends at its first zero byte, or after 32 bytes when there is none.
    Name = orv::fromWindows1252(QByteArrayView(h, qstrnlen(h, 32)));
    Attributes = be16(h + 32);
    Version = be16(h + 34);
    CreationDate = PdbSecondsToDateTime(be32(h + 36));
    ModificationDate = PdbSecondsToDateTime(be32(h + 40));
    BackupDate = PdbSecondsToDateTime(be32(h + 44));
    ModificationNumber = be32(h + 48);
    const uint32_t appOffset = be32(h + 52);
    const uint32_t sortOffset = be32(h + 56);
    DbType = be32(h + 60);
    Creator = be32(h + 64);
    UniqueIDSeed = be32(h + 68);
    if (be32(h + 72) != 0)
        throw EPDBError(QStringLiteral("The PDB read system cannot support PDB files that contain multiple linked record lists"));
    const int count = be16(h + 76);
    // Two records need 78 + 16 + 2 = 96 bytes; checking this first keeps the entry loop inside the
    // data.
    if (all.size() < kHeaderSize + count * kEntrySize + 2)
        throw orv::Exception(QStringLiteral("I/O error 38: Read beyond end of file"));
    SetRecordCount(count);
    std::vector<uint32_t> offsets(count);
    for (int i = 0; i < count; ++i) {
        const char *e = h + kHeaderSize + i * kEntrySize;
        offsets[i] = be32(e);
        // Resizing keeps old entries, so each is reset; a record without an offset would otherwise
        // show data from an earlier load.
        m_records[i] = Entry{};
        m_records[i].attributes = uint8_t(e[4]);
        // The unique id takes three bytes, highest first: 01 02 03 is read as 0x010203. The casts
        // stop a signed char from spreading its sign bit.
        m_records[i].uniqueId = (uint32_t(uint8_t(e[5])) << 16) | (uint32_t(uint8_t(e[6])) << 8) | uint8_t(e[7]);
    }
    const uint32_t fileSize = uint32_t(all.size());
    uint32_t firstRecord = 0;
    for (uint32_t o : offsets)
        if (o != 0) {
            firstRecord = o;
            break;
        }
    // Gives the first offset in use among the blocks that may follow, or the file size when there
    // is none.
    auto blockEnd = [&](std::initializer_list<uint32_t> candidates) {
        for (uint32_t c : candidates)
            if (c != 0)
                return c;
        return fileSize;
    };
    auto slice = [&](uint32_t from, uint32_t to) {
        // Also rejects offsets that run backwards, since a block's end is the start of the one
        // after it.
        if (from == 0 || from > fileSize || to < from || to > fileSize)
            throw orv::Exception(QStringLiteral("I/O error 38: Read beyond end of file"));
        return all.mid(from, to - from);
    };
    // Both blocks are read at their stored offsets.
    m_appInfo->Clear();
    // Cleared even when the file has no such block, so nothing remains from an earlier load.
    m_sortInfo->Clear();
    // With application info at 96, no sort info and the first record at 120, the block is 24 bytes
    // long.
    if (appOffset != 0)
        m_appInfo->LoadFromBytes(slice(appOffset, blockEnd({sortOffset, firstRecord})));
    if (sortOffset != 0)
        m_sortInfo->LoadFromBytes(slice(sortOffset, blockEnd({firstRecord})));
    for (int i = 0; i < count; ++i) {
        if (offsets[i] == 0)
            continue;
        // Records without data have offset 0 and are skipped in the search for the end; the last
        // one with data runs to the end of the file.
        uint32_t end = fileSize;
        for (int j = i + 1; j < count; ++j)
            if (offsets[j] != 0) {
                end = offsets[j];
                break;
            }
        m_records[i].data = slice(offsets[i], end);
        m_records[i].hasData = true;
    }
}

void TpfgVodaDbFile::Save()
{
    QByteArray out;
    const int count = RecordCount();
    // Cut to 31 bytes so that the padding to 32 leaves at least one closing zero.
    QByteArray name = orv::toWindows1252(Name).left(31);
    name.append(QByteArray(32 - name.size(), '\0'));
    out.append(name);
    put16(out, Attributes);
    put16(out, Version);
    try {
        put32(out, DateTimeToPdbSeconds(CreationDate));
        put32(out, DateTimeToPdbSeconds(ModificationDate));
        put32(out, DateTimeToPdbSeconds(BackupDate));
    } catch (...) {
        // The file stays empty, as a copy that could not be made; what went wrong is the date's
        // error, not this save's.
        orv::saveFile(FileName, {});
        throw;
    }
    put32(out, ModificationNumber);
    // The first byte after header, entries and the two closing bytes. With 2 records, 10 bytes of
    // application info and no sort info it is 96; the record data then starts at 106.
    uint32_t next = kHeaderSize + count * kEntrySize + 2;
    const uint32_t appSize = uint32_t(m_appInfo->Size());
    const uint32_t sortSize = uint32_t(m_sortInfo->Size());
    put32(out, appSize ? next : 0);
    // An empty block gets offset 0, which Load reads as absent.
    put32(out, sortSize ? next + appSize : 0);
    put32(out, DbType);
    put32(out, Creator);
    put32(out, UniqueIDSeed);
    put32(out, 0);
    put16(out, uint16_t(count));
    next += appSize + sortSize;
    for (const Entry &e : m_records) {
        // Follows the data in the order it is appended below: a 5-byte record at 106 puts the next
        // one with data at 111.
        put32(out, e.hasData ? next : 0);
        out.append(char(e.attributes));
        // Only the low 24 bits of the id fit in the entry.
        out.append(char(e.uniqueId >> 16));
        out.append(char(e.uniqueId >> 8));
        out.append(char(e.uniqueId));
        if (e.hasData)
            next += uint32_t(e.data.size());
    }
    put16(out, 0);
    out.append(m_appInfo->Bytes());
    out.append(m_sortInfo->Bytes());
    for (const Entry &e : m_records)
        if (e.hasData)
            out.append(e.data);
    // Whole or not there: the signature tool must never read a copy cut short.
    saveWhole(FileName, out);
}

void CopyOpenDbToPdb(uint8_t handle, const QString &fileName)
{
    uint8_t query[ZAZA_OPEN_DB_QUERY_SIZE] = {0xC0, handle};
    uint8_t info[ZAZA_OPEN_DB_INFO_SIZE] = {};
    // The reply arrives as raw bytes, so the fields are picked out below by offset and converted
    // from little-endian.
    CheckSyncResult(VODA_CALL(SyncMgr, SyncReadOpenDbInfo)(query, info));
    const char *r = reinterpret_cast<const char *>(info);

    TpfgVodaDbFile pdb(fileName, true);
    pdb.Name = orv::fromWindows1252(QByteArrayView(r + ZAZA_DBINFO_NAME, qstrnlen(r + ZAZA_DBINFO_NAME, 32)));
    pdb.Attributes = le16(r + ZAZA_DBINFO_ATTRIBUTES);
    pdb.Version = le16(r + ZAZA_DBINFO_VERSION);
    pdb.CreationDate = PdbSecondsToDateTime(le32(r + ZAZA_DBINFO_CREATED));
    pdb.ModificationDate = PdbSecondsToDateTime(le32(r + ZAZA_DBINFO_MODIFIED));
    pdb.BackupDate = PdbSecondsToDateTime(le32(r + ZAZA_DBINFO_BACKUP));
    pdb.ModificationNumber = le32(r + ZAZA_DBINFO_MOD_NUMBER);
    pdb.DbType = le32(r + ZAZA_DBINFO_TYPE);
    pdb.Creator = le32(r + ZAZA_DBINFO_CREATOR);
    pdb.UniqueIDSeed = 0;

    QByteArray buffer(kBufferSize, '\0');
    auto readBlock = [&](auto read, TpfgModifiedMemoryStream &target) {
        // Each call gets a fresh block with the whole buffer on offer; only the bytes reported as
        // read are passed on.
        ZazaDbInfoBlock block{};
        block.totalBytes = kBufferSize;
        block.buffer = reinterpret_cast<uint8_t *>(buffer.data());
        read(handle, &block);
        target.LoadFromBytes(buffer.left(block.bytesRead));
    };
    // A block is requested only when the database reports a size for it; otherwise the stream
    // stays empty and Save writes offset 0.
    if (le32(r + ZAZA_DBINFO_APPINFO_SIZE) > 0)
        readBlock(VODA_CALL(SyncMgr, SyncReadDBAppInfoBlock), pdb.AppInfo());
    if (le32(r + ZAZA_DBINFO_SORTINFO_SIZE) > 0)
        readBlock(VODA_CALL(SyncMgr, SyncReadDBSortInfoBlock), pdb.SortInfo());

    const int count = int(le32(r + ZAZA_DBINFO_RECORD_COUNT));
    // Sizes the list before the loop, as SetRecord accepts only existing indexes.
    pdb.SetRecordCount(count);
    for (int i = 0; i < count; ++i) {
        ZazaRawRecord block{};
        block.dbHandle = handle;
        block.recIndex = uint16_t(i);
        block.totalBytes = kBufferSize;
        block.buffer = reinterpret_cast<uint8_t *>(buffer.data());
        CheckSyncResult(VODA_CALL(SyncMgr, SyncReadRecordByIndex)(&block));
        pdb.SetRecord(i, block.attributes, int32_t(block.recSize), buffer.constData(), int8_t(block.catId), block.recId);
    }
    // Saved explicitly so that a write error reaches the caller, which the destructor would
    // swallow.
    pdb.Save();
}
