// The sync manager: the databases of the connected handheld, kept as PDB files in the
// sync user's handheld folder. As the real one, it holds one open database at a time; the
// open database lives in memory and goes back to its file only when it is closed: one a
// conduit leaves open when it unregisters is dropped with its changes, as a cut HotSync drops
// it. What a handheld cannot take back (emptying a database, deleting one) reaches the file
// at once.

#include "platform/zaza-desktop/common/DesktopState.h"
#include "platform/zaza-desktop/common/FaultInjection.h"
#include "platform/zaza-desktop/common/HandheldDatabase.h"
#include "platform/zaza-desktop/common/Unsupported.h"

#include "platform/rtl/Windows1252.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QtEndian>

#include <cstring>
#include <optional>

using orv::zaza::DesktopState;
using orv::zaza::HandheldDatabase;

namespace {

// Serves the calls on handheld databases from one shared OpenDatabase, filled by SyncOpenDB or
// SyncCreateDB and emptied by SyncCloseDB or SyncUnRegisterConduit. Later calls name it by handle
// and reach it through find, mostly by way of onOpen, or onWritable when they change something.
// Changes are made in memory and marked by touch; SyncCloseDB writes them if any are marked, while
// the purge calls save at once. The three "read next" calls share one cursor, so they carry on
// from each other's position until it is reset.
constexpr int32_t kNoWriteAccess = 16393;
// The size of a name field with its closing zero: SyncReadOpenDbInfo copies at most one byte less
// than this.
constexpr qsizetype kNameField = DesktopState::kNameField;

// An open database with all that is known about it between calls. The open calls build one as a
// local and move it into the shared place only once nothing more can fail.
struct OpenDatabase {
    // 0 stands for no handle; nextHandle does not give it out.
    uint8_t handle = 0;
    QString path;
    HandheldDatabase db;
    // Fixed when the database is opened and tested by onWritable before each change.
    bool writable = false;
    // Set by touch and cleared by a successful saveNow; SyncCloseDB writes the file only when it
    // is set.
    bool changed = false;
    qsizetype cursor = 0;   // for the "next record" reads
};

// Returns a reference so that callers can fill or empty the place itself. An empty optional means
// that no database is open.
std::optional<OpenDatabase> &openDatabase()
{
    static std::optional<OpenDatabase> open;
    return open;
}

// Handles are never reused at once, so that a stale one is told apart from the open one.
uint8_t nextHandle()
{
    static uint8_t last = 0;
    // Runs from 1 to 255 and then starts again at 1, leaving out 0. After a database with handle 7
    // is closed, the next one gets 8, and 7 comes round again only after a full turn.
    last = last == 255 ? 1 : last + 1;
    return last;
}

// The file of a database of the sync user's handheld; empty when there is no sync or the
// name is not a valid one.
QString databasePath(const char *name)
{
    const auto user = DesktopState::syncUser();
    if (!user || !name)
        return {};
    const QByteArrayView valid = DesktopState::databaseName(name);
    if (valid.isEmpty())
        return {};
    return DesktopState::databaseFile(DesktopState::handheldFolder(*user), valid);
}

// The checks every call that names a database makes, in the order the library makes them.
int32_t checkName(const char *name)
{
    // Asked first because databasePath gives an empty path both for no sync and for a bad name,
    // and the two have different error codes.
    if (!DesktopState::syncUser())
        return ZAZA_ERR_SYNC_NOT_INITIALISED;
    return databasePath(name).isEmpty() ? int32_t(ZAZA_ERR_SYNC_BAD_ARG) : int32_t(ZAZA_OK);
}

// The pointer leads into the shared optional, so it must not be used after openDatabase() has been
// reset or assigned.
OpenDatabase *find(uint8_t handle)
{
    auto &open = openDatabase();
    return open && open->handle == handle ? &*open : nullptr;
}

// Runs f on the open database of the handle; a handle that is not open answers so.
template <typename F>
int32_t onOpen(uint8_t handle, F f)
{
    OpenDatabase *open = find(handle);
    return open ? int32_t(f(*open)) : int32_t(ZAZA_ERR_SYNC_NOT_OPEN);
}

// Like onOpen, for the calls that change the database: a read-only handle refuses them.
template <typename F>
int32_t onWritable(uint8_t handle, F f)
{
    // Built on onOpen, so a handle that is not open is reported as such before write access is
    // considered.
    return onOpen(handle, [&f](OpenDatabase &open) {
        return open.writable ? int32_t(f(open)) : kNoWriteAccess;
    });
}

quint32 now() { return quint32(QDateTime::currentSecsSinceEpoch()); }

// Every change to a database has to end here, or SyncCloseDB would take it for unchanged and drop
// the change. It works in memory only and writes nothing.
void touch(OpenDatabase &open)
{
    open.db.modified = now();
    ++open.db.modificationNumber;
    open.changed = true;
}

bool saveNow(OpenDatabase &open)
{
    // On failure the changed mark stays, so a purge that could not be saved is tried again when
    // the database is closed.
    if (!open.db.save(open.path))
        return false;
    open.changed = false;
    return true;
}

int32_t fillRecord(ZazaRawRecord *block, const HandheldDatabase &db, qsizetype index)
{
    const HandheldDatabase::Record &r = db.records[index];
    // Both tests come before the first write, so a block that is too small is left untouched. An
    // empty record needs no buffer.
    if (r.data.size() > block->totalBytes || (!block->buffer && !r.data.isEmpty()))
        return ZAZA_ERR_SYNC_TOO_SMALL;
    if (!r.data.isEmpty())
        std::memcpy(block->buffer, r.data.constData(), r.data.size());
    block->recId = r.uniqueId;
    block->recIndex = uint16_t(index);
    // The record holds flags and category in one byte, and the block wants them apart: 0x43
    // becomes attributes 0x40 and category 3. SyncWriteRec joins them again.
    block->attributes = r.attributes & 0xF0;
    block->catId = r.attributes & 0x0F;
    block->recSize = uint32_t(r.data.size());
    return ZAZA_OK;
}

// Walks on from the cursor to the next record that matches; not found after the last.
template <typename Match>
int32_t readNext(ZazaRawRecord *block, Match match)
{
    OpenDatabase *open = find(block->dbHandle);
    if (!open)
        return ZAZA_ERR_SYNC_NOT_OPEN;
    while (open->cursor < open->db.records.size()) {
        // The cursor moves on before the record is tested, so the next call begins behind this
        // record whatever fillRecord answers. With categories 2, 1, 1 and a search for 1, the
        // first call returns index 1, the second index 2, and the third finds nothing.
        const qsizetype i = open->cursor++;
        if (match(open->db.records[i]))
            return fillRecord(block, open->db, i);
    }
    return ZAZA_ERR_SYNC_NOT_FOUND;
}

// The category is the low four bits, so a number outside 0 to 15 matches no record.
bool inCategory(const HandheldDatabase::Record &r, int16_t category) { return (r.attributes & 0x0F) == category; }
bool isDirty(const HandheldDatabase::Record &r) { return r.attributes & ZAZA_REC_DIRTY; }

// The member pointer chooses between application info and sort info, so both read calls follow the
// same rules.
int32_t readBlock(uint8_t handle, ZazaDbInfoBlock *block, QByteArray HandheldDatabase::*which)
{
    OpenDatabase *open = find(handle);
    if (!open)
        return ZAZA_ERR_SYNC_NOT_OPEN;
    const QByteArray &bytes = open->db.*which;
    // Cleared before the tests below, so that an empty or too large block reports 0 bytes read.
    block->bytesRead = 0;
    // A block of no bytes and a block that was never set look the same here, and both answer not
    // found.
    if (bytes.isEmpty())
        return ZAZA_ERR_SYNC_NOT_FOUND;
    if (bytes.size() > block->totalBytes || !block->buffer)
        return ZAZA_ERR_SYNC_TOO_SMALL;
    std::memcpy(block->buffer, bytes.constData(), bytes.size());
    block->bytesRead = uint16_t(bytes.size());
    return ZAZA_OK;
}

// The open-database result is a block like the others: little-endian, unlike the PDB file.
void put16(uint8_t *p, quint16 v) { qToLittleEndian(v, p); }
// The lowest byte goes first: 0x12345678 is stored as 78 56 34 12. The pointer form of
// qToLittleEndian also copes with an address that is not aligned.
void put32(uint8_t *p, quint32 v) { qToLittleEndian(v, p); }

// Counts up for as long as the library is loaded; unregistering does not lower it, so the first
// conduit gets 1 and the next 2.
int32_t conduitCounter = 0;

} // namespace

extern "C" {

int32_t SyncRegisterConduit(int32_t *conduitHandle)
{
    return orv::zaza::guarded("SyncRegisterConduit", [&]() -> int32_t {
        if (!conduitHandle)
            return ZAZA_ERR_SYNC_BAD_ARG;
        *conduitHandle = ++conduitCounter;
        return ZAZA_OK;
    });
}

// The end of a conduit's part of the HotSync: what it left open is dropped, unclosed changes
// and all, so that the next conduit finds nothing open.
int32_t SyncUnRegisterConduit(int32_t)
{
    return orv::zaza::guarded("SyncUnRegisterConduit", [] {
        // Resetting without saveNow is what drops the changes; a conduit that wants to keep them
        // has to call SyncCloseDB first.
        openDatabase().reset();
        return int32_t(ZAZA_OK);
    });
}

int32_t SyncYieldCycles(uint16_t)
{
    // There is no link to keep alive, so the call just reports success.
    return orv::zaza::guarded("SyncYieldCycles", [] { return int32_t(ZAZA_OK); });
}

int32_t SyncOpenDB(const char *name, int32_t, uint8_t *dbHandle, uint8_t openMode)
{
    return orv::zaza::guarded("SyncOpenDB", [&]() -> int32_t {
        if (const int32_t r = checkName(name))
            return r;
        if (!dbHandle)
            return ZAZA_ERR_SYNC_BAD_ARG;
        const QString path = databasePath(name);
        if (!QFile::exists(path))
            return ZAZA_ERR_SYNC_NOT_FOUND;
        // One open database blocks any other, and also a second opening of the same one.
        if (openDatabase())
            return ZAZA_ERR_SYNC_TOO_MANY_OPEN;
        // Loaded into a local first, so a file that cannot be read leaves the shared place empty
        // and uses up no handle.
        OpenDatabase open;
        open.path = path;
        open.writable = openMode & ZAZA_OPEN_WRITE;
        if (!open.db.load(path))
            return ZAZA_ERR_SYNC_CANT_OPEN;
        open.handle = nextHandle();
        *dbHandle = open.handle;
        openDatabase() = std::move(open);
        return ZAZA_OK;
    });
}

int32_t SyncCloseDB(uint8_t dbHandle)
{
    return orv::zaza::guarded("SyncCloseDB", [&]() -> int32_t {
        OpenDatabase *open = find(dbHandle);
        if (!open)
            return ZAZA_ERR_SYNC_NOT_OPEN;
        // An unchanged database counts as saved without being written, which leaves its file as it
        // was.
        const bool saved = !open->changed || saveNow(*open);
        // The database is closed even when saving failed, so the handle is invalid afterwards in
        // either case, and the error returned is the sole sign of the failure.
        openDatabase().reset();
        return saved ? ZAZA_OK : ZAZA_ERR_GENERIC;
    });
}

int32_t SyncCreateDB(ZazaCreateDb *block)
{
    return orv::zaza::guarded("SyncCreateDB", [&]() -> int32_t {
        if (!block)
            return ZAZA_ERR_SYNC_BAD_ARG;
        // The name goes through the same checks as in SyncOpenDB, so what can be created can also
        // be opened by that name.
        if (const int32_t r = checkName(block->name))
            return r;
        const QString path = databasePath(block->name);
        if (QFile::exists(path))
            return ZAZA_ERR_SYNC_EXISTS;
        if (openDatabase())
            return ZAZA_ERR_SYNC_TOO_MANY_OPEN;
        OpenDatabase open;
        open.path = path;
        // The creator of a database may write to it at once, without opening it again.
        open.writable = true;
        // The length is limited to the field, so the name is not read beyond it if it has no
        // closing zero.
        open.db.name = QByteArray(block->name, qstrnlen(block->name, kNameField));
        open.db.attributes = quint16(block->flags);
        open.db.version = block->version;
        open.db.type = block->dbType;
        open.db.creator = block->creator;
        open.db.created = open.db.modified = now();
        // The new database exists on the handheld at once.
        if (!saveNow(open))
            return ZAZA_ERR_SYNC_CANT_OPEN;
        // Taken only after the file has been written, so a failed creation leaves nothing open.
        // The changed mark is still clear, and closing the new database at once does not write it
        // again.
        open.handle = nextHandle();
        block->dbHandle = open.handle;
        openDatabase() = std::move(open);
        return ZAZA_OK;
    });
}

int32_t SyncDeleteDB(const char *name, int32_t)
{
    return orv::zaza::guarded("SyncDeleteDB", [&]() -> int32_t {
        if (const int32_t r = checkName(name))
            return r;
        const QString path = databasePath(name);
        // Only the database that is open itself is protected; another one can be deleted while it
        // stays open. Without this test, a later close with changes would write the deleted file
        // back.
        if (openDatabase() && openDatabase()->path == path)
            return ZAZA_ERR_SYNC_ALREADY_OPEN;
        if (!QFile::exists(path))
            return ZAZA_ERR_SYNC_NOT_FOUND;
        return QFile::remove(path) ? ZAZA_OK : ZAZA_ERR_GENERIC;
    });
}

int32_t SyncPurgeAllRecs(uint8_t dbHandle)
{
    return orv::zaza::guarded("SyncPurgeAllRecs", [&]() -> int32_t {
        return onWritable(dbHandle, [](OpenDatabase &open) {
            open.db.records.clear();
            // The old position would lie beyond the end of the emptied list, and records added
            // later would be passed over by the "read next" calls.
            open.cursor = 0;
            // Must come before saveNow, so that the file gets the new time and modification number
            // and the changed mark is clear afterwards.
            touch(open);
            return saveNow(open) ? ZAZA_OK : ZAZA_ERR_GENERIC;
        });
    });
}

int32_t SyncPurgeDeletedRecs(uint8_t dbHandle)
{
    return orv::zaza::guarded("SyncPurgeDeletedRecs", [&]() -> int32_t {
        return onWritable(dbHandle, [](OpenDatabase &open) {
            // Drops the records marked as deleted and closes the gaps, so the indexes of those
            // behind them shift. That is why the cursor goes back to the start below.
            open.db.records.removeIf([](const HandheldDatabase::Record &r) { return r.attributes & ZAZA_REC_DELETED; });
            open.cursor = 0;
            touch(open);
            return saveNow(open) ? ZAZA_OK : ZAZA_ERR_GENERIC;
        });
    });
}

int32_t SyncGetDBRecordCount(uint8_t dbHandle, uint16_t *count)
{
    return orv::zaza::guarded("SyncGetDBRecordCount", [&]() -> int32_t {
        // The handle is tested before count, so a closed handle with a null count answers not
        // open.
        return onOpen(dbHandle, [count](OpenDatabase &open) {
            if (!count)
                return int32_t(ZAZA_ERR_SYNC_BAD_ARG);
            *count = uint16_t(open.db.records.size());
            return int32_t(ZAZA_OK);
        });
    });
}

int32_t SyncResetRecordIndex(uint8_t dbHandle)
{
    return orv::zaza::guarded("SyncResetRecordIndex", [&]() -> int32_t {
        return onOpen(dbHandle, [](OpenDatabase &open) {
            // Only the "read next" calls are affected; reading by index or by id neither uses nor
            // moves the cursor.
            open.cursor = 0;
            return ZAZA_OK;
        });
    });
}

int32_t SyncResetSyncFlags(uint8_t dbHandle)
{
    return orv::zaza::guarded("SyncResetSyncFlags", [&]() -> int32_t {
        return onWritable(dbHandle, [](OpenDatabase &open) {
            // Takes off the dirty mark alone, leaving category and other flags.
            // SyncReadNextModifiedRec finds nothing afterwards until a record is written with the
            // mark again.
            for (HandheldDatabase::Record &r : open.db.records)
                r.attributes &= ~ZAZA_REC_DIRTY;
            // Marks the change for SyncCloseDB; unlike the purge calls, this one does not write
            // the file itself.
            touch(open);
            return ZAZA_OK;
        });
    });
}

int32_t SyncReadRecordByIndex(ZazaRawRecord *block)
{
    return orv::zaza::guarded("SyncReadRecordByIndex", [&]() -> int32_t {
        if (!block)
            return ZAZA_ERR_SYNC_BAD_ARG;
        return onOpen(block->dbHandle, [block](OpenDatabase &open) {
            // Indexes start at 0, so with 3 records an index of 3 is already not found.
            if (block->recIndex >= open.db.records.size())
                return int32_t(ZAZA_ERR_SYNC_NOT_FOUND);
            return fillRecord(block, open.db, block->recIndex);
        });
    });
}

int32_t SyncReadRecordById(ZazaRawRecord *block)
{
    return orv::zaza::guarded("SyncReadRecordById", [&]() -> int32_t {
        if (!block)
            return ZAZA_ERR_SYNC_BAD_ARG;
        return onOpen(block->dbHandle, [block](OpenDatabase &open) {
            const qsizetype index = open.db.indexOfId(block->recId);
            return index < 0 ? int32_t(ZAZA_ERR_SYNC_NOT_FOUND) : fillRecord(block, open.db, index);
        });
    });
}

int32_t SyncReadNextRecInCategory(ZazaRawRecord *block)
{
    return orv::zaza::guarded("SyncReadNextRecInCategory", [&]() -> int32_t {
        // Copied out before the walk, because catId is both the category asked for and a field
        // that fillRecord fills in.
        const int16_t category = block ? block->catId : 0;
        return block ? readNext(block, [&](const auto &r) { return inCategory(r, category); })
                     : ZAZA_ERR_SYNC_BAD_ARG;
    });
}

int32_t SyncReadNextModifiedRec(ZazaRawRecord *block)
{
    return orv::zaza::guarded("SyncReadNextModifiedRec", [&]() -> int32_t {
        return block ? readNext(block, isDirty) : ZAZA_ERR_SYNC_BAD_ARG;
    });
}

int32_t SyncReadNextModifiedRecInCategory(ZazaRawRecord *block)
{
    return orv::zaza::guarded("SyncReadNextModifiedRecInCategory", [&]() -> int32_t {
        const int16_t category = block ? block->catId : 0;
        // A record that fails either test is passed over for good: the cursor is shared, so a
        // later call for another category does not go back to it.
        return block ? readNext(block, [&](const auto &r) { return isDirty(r) && inCategory(r, category); })
                     : ZAZA_ERR_SYNC_BAD_ARG;
    });
}

int32_t SyncWriteRec(ZazaRawRecord *block)
{
    return orv::zaza::guarded("SyncWriteRec", [&]() -> int32_t {
        if (!block)
            return ZAZA_ERR_SYNC_BAD_ARG;
        return onWritable(block->dbHandle, [block](OpenDatabase &open) {
            // A record without data may come with a null buffer.
            if (block->recSize > 0 && !block->buffer)
                return int32_t(ZAZA_ERR_SYNC_BAD_ARG);
            HandheldDatabase::Record record;
            // The reverse of fillRecord: attributes 0x40 with category 3 gives 0x43. The dirty
            // mark is taken from the caller's attributes and not added here.
            record.attributes = quint8((block->attributes & 0xF0) | (block->catId & 0x0F));
            // This constructor copies the bytes, so the caller may reuse its buffer after the
            // call.
            record.data = QByteArray(reinterpret_cast<const char *>(block->buffer), block->recSize);
            // An id of 0 asks for a new record, which is added at the end under a fresh id. Any
            // other id must exist already, and its record is replaced in place, keeping its index.
            if (block->recId == 0) {
                record.uniqueId = open.db.nextUniqueId();
                open.db.records.append(record);
            } else {
                const qsizetype index = open.db.indexOfId(block->recId);
                if (index < 0)
                    return int32_t(ZAZA_ERR_SYNC_NOT_FOUND);
                record.uniqueId = block->recId;
                open.db.records[index] = record;
            }
            // Tells the caller the id given to a new record, which it needs to read, change or
            // delete that record later.
            block->recId = record.uniqueId;
            touch(open);
            return int32_t(ZAZA_OK);
        });
    });
}

int32_t SyncDeleteRec(ZazaRawRecord *block)
{
    return orv::zaza::guarded("SyncDeleteRec", [&]() -> int32_t {
        if (!block)
            return ZAZA_ERR_SYNC_BAD_ARG;
        return onWritable(block->dbHandle, [block](OpenDatabase &open) {
            const qsizetype index = open.db.indexOfId(block->recId);
            if (index < 0)
                return int32_t(ZAZA_ERR_SYNC_NOT_FOUND);
            // The record goes at once, whether or not it is marked as deleted, and those behind it
            // move down by one index.
            open.db.records.removeAt(index);
            touch(open);
            return int32_t(ZAZA_OK);
        });
    });
}

int32_t SyncReadDBAppInfoBlock(uint8_t dbHandle, ZazaDbInfoBlock *block)
{
    return orv::zaza::guarded("SyncReadDBAppInfoBlock", [&]() -> int32_t {
        return block ? readBlock(dbHandle, block, &HandheldDatabase::appInfo) : ZAZA_ERR_SYNC_BAD_ARG;
    });
}

int32_t SyncReadDBSortInfoBlock(uint8_t dbHandle, ZazaDbInfoBlock *block)
{
    return orv::zaza::guarded("SyncReadDBSortInfoBlock", [&]() -> int32_t {
        return block ? readBlock(dbHandle, block, &HandheldDatabase::sortInfo) : ZAZA_ERR_SYNC_BAD_ARG;
    });
}

int32_t SyncWriteDBAppInfoBlock(uint8_t dbHandle, ZazaDbInfoBlock *block)
{
    return orv::zaza::guarded("SyncWriteDBAppInfoBlock", [&]() -> int32_t {
        if (!block)
            return ZAZA_ERR_SYNC_BAD_ARG;
        return onWritable(dbHandle, [block](OpenDatabase &open) {
            // A size of 0 needs no buffer and empties the block, after which reading it answers
            // not found.
            if (block->totalBytes > 0 && !block->buffer)
                return int32_t(ZAZA_ERR_SYNC_BAD_ARG);
            open.db.appInfo = QByteArray(reinterpret_cast<const char *>(block->buffer), block->totalBytes);
            touch(open);
            return int32_t(ZAZA_OK);
        });
    });
}

int32_t SyncReadOpenDbInfo(const uint8_t *query, uint8_t *result)
{
    return orv::zaza::guarded("SyncReadOpenDbInfo", [&]() -> int32_t {
        if (!query || !result)
            return ZAZA_ERR_SYNC_BAD_ARG;
        // The handle is in the second byte of the query; the other bytes are not looked at.
        OpenDatabase *open = find(query[1]);
        if (!open)
            return ZAZA_ERR_SYNC_NOT_OPEN;
        const HandheldDatabase &db = open->db;
        put16(result + ZAZA_DBINFO_ATTRIBUTES, db.attributes);
        put32(result + ZAZA_DBINFO_TYPE, db.type);
        // The whole field is cleared first and at most one byte less than its size copied, so the
        // name ends in a zero and nothing stale remains behind a short one.
        std::memset(result + ZAZA_DBINFO_NAME, 0, kNameField);
        std::memcpy(result + ZAZA_DBINFO_NAME, db.name.constData(), std::min<qsizetype>(db.name.size(), kNameField - 1));
        put32(result + ZAZA_DBINFO_CREATOR, db.creator);
        put16(result + ZAZA_DBINFO_VERSION, db.version);
        put32(result + ZAZA_DBINFO_MOD_NUMBER, db.modificationNumber);
        put32(result + ZAZA_DBINFO_CREATED, db.created);
        put32(result + ZAZA_DBINFO_MODIFIED, db.modified);
        put32(result + ZAZA_DBINFO_BACKUP, db.backedUp);
        // The counts and sizes come from the database in memory, so they include changes that have
        // not been written to the file yet.
        put32(result + ZAZA_DBINFO_RECORD_COUNT, quint32(db.records.size()));
        put32(result + ZAZA_DBINFO_APPINFO_SIZE, quint32(db.appInfo.size()));
        put32(result + ZAZA_DBINFO_SORTINFO_SIZE, quint32(db.sortInfo.size()));
        return ZAZA_OK;
    });
}

} // extern "C"

// SyncWriteDBSortInfoBlock is in this list, so the calls above can read the sort info and report
// its size but do not change it.
ZAZA_UNSUPPORTED(SyncAddLogEntry)
ZAZA_UNSUPPORTED(SyncReadUserID)
ZAZA_UNSUPPORTED(SyncReadDBList)
ZAZA_UNSUPPORTED(SyncDeleteResourceRec)
ZAZA_UNSUPPORTED(SyncDeleteAllResourceRec)
ZAZA_UNSUPPORTED(SyncReadResRecordByIndex)
ZAZA_UNSUPPORTED(SyncWriteResourceRec)
ZAZA_UNSUPPORTED(SyncRebootSystem)
ZAZA_UNSUPPORTED(SyncReadSystemInfo)
ZAZA_UNSUPPORTED(SyncReadSingleCardInfo)
ZAZA_UNSUPPORTED(SyncReadSysDateTime)
ZAZA_UNSUPPORTED(SyncWriteSysDateTime)
ZAZA_UNSUPPORTED(SyncWriteDBSortInfoBlock)
ZAZA_UNSUPPORTED(SyncChangeCategory)
ZAZA_UNSUPPORTED(SyncReadPositionXMap)
ZAZA_UNSUPPORTED(SyncReadAppPreference)
ZAZA_UNSUPPORTED(SyncWriteAppPreference)
ZAZA_UNSUPPORTED(SyncPurgeAllRecsInCategory)
ZAZA_UNSUPPORTED(SyncGetAPIVersion)
ZAZA_UNSUPPORTED(SyncCallRemoteModule)
ZAZA_UNSUPPORTED(SyncReadFeature)
ZAZA_UNSUPPORTED(SyncGetHHOSVersion)
ZAZA_UNSUPPORTED(SyncHostToHHWord)
ZAZA_UNSUPPORTED(SyncHHToHostWord)
ZAZA_UNSUPPORTED(SyncHostToHHDWord)
ZAZA_UNSUPPORTED(SyncHHToHostDWord)
ZAZA_UNSUPPORTED(SyncMaxRemoteRecSize)
ZAZA_UNSUPPORTED(SyncFindDbByName)
ZAZA_UNSUPPORTED(SyncFindDbByTypeCreator)
ZAZA_UNSUPPORTED(SyncCloseDBEx)
