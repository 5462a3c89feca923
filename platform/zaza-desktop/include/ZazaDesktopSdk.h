#pragma once

// The public interface of the Zaza Desktop libraries (sync20, condmgr, hslog20, userdata,
// hsapi, instaide) as a conduit sees it. Blocks are packed and little-endian. A pointer
// field is 8 bytes on a 64-bit system; the fields after it move by the 4 bytes it grew.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 1)

// One record read from or written to a handheld database.
typedef struct ZazaRawRecord {
    uint8_t  dbHandle;
    uint32_t recId;
    uint16_t recIndex;
    uint8_t  attributes;
    int16_t  catId;
    int32_t  conduitId;
    uint32_t recSize;      // bytes in the record
    uint16_t totalBytes;   // size of the buffer
    uint8_t *buffer;
    uint32_t reserved;
} ZazaRawRecord;

// An AppInfo or SortInfo block.
typedef struct ZazaDbInfoBlock {
    char     name[32];
    uint16_t totalBytes;   // size of the buffer
    uint16_t bytesRead;
    uint8_t *buffer;
    uint32_t reserved;
} ZazaDbInfoBlock;

// What SyncCreateDB needs; the handle comes back in dbHandle.
typedef struct ZazaCreateDb {
    uint8_t  dbHandle;
    uint32_t creator;
    uint32_t flags;
    uint8_t  cardNo;
    char     name[32];
    uint32_t dbType;
    uint16_t version;
    uint32_t reserved;
} ZazaCreateDb;

#pragma pack(pop)

#ifdef __cplusplus
static_assert(offsetof(ZazaRawRecord, dbHandle) == 0);
static_assert(offsetof(ZazaRawRecord, recId) == 1);
static_assert(offsetof(ZazaRawRecord, recIndex) == 5);
static_assert(offsetof(ZazaRawRecord, attributes) == 7);
static_assert(offsetof(ZazaRawRecord, catId) == 8);
static_assert(offsetof(ZazaRawRecord, conduitId) == 10);
static_assert(offsetof(ZazaRawRecord, recSize) == 14);
static_assert(offsetof(ZazaRawRecord, totalBytes) == 18);
static_assert(offsetof(ZazaRawRecord, buffer) == 20);
static_assert(offsetof(ZazaRawRecord, reserved) == 20 + sizeof(void *));
static_assert(sizeof(ZazaRawRecord) == 24 + sizeof(void *));
static_assert(offsetof(ZazaDbInfoBlock, name) == 0);
static_assert(offsetof(ZazaDbInfoBlock, totalBytes) == 32);
static_assert(offsetof(ZazaDbInfoBlock, bytesRead) == 34);
static_assert(offsetof(ZazaDbInfoBlock, buffer) == 36);
static_assert(offsetof(ZazaDbInfoBlock, reserved) == 36 + sizeof(void *));
static_assert(sizeof(ZazaDbInfoBlock) == 40 + sizeof(void *));
static_assert(offsetof(ZazaCreateDb, dbHandle) == 0);
static_assert(offsetof(ZazaCreateDb, creator) == 1);
static_assert(offsetof(ZazaCreateDb, flags) == 5);
static_assert(offsetof(ZazaCreateDb, cardNo) == 9);
static_assert(offsetof(ZazaCreateDb, name) == 10);
static_assert(offsetof(ZazaCreateDb, dbType) == 42);
static_assert(offsetof(ZazaCreateDb, version) == 46);
static_assert(offsetof(ZazaCreateDb, reserved) == 48);
static_assert(sizeof(ZazaCreateDb) == 52);
#endif

// Sizes and offsets of SyncReadOpenDbInfo's query and result; its numbers are little-endian.
enum {
    ZAZA_OPEN_DB_QUERY_SIZE = 2,
    ZAZA_OPEN_DB_INFO_SIZE = 114,
    ZAZA_DBINFO_ATTRIBUTES = 4,      // 2 bytes
    ZAZA_DBINFO_TYPE = 6,            // 4
    ZAZA_DBINFO_NAME = 10,           // 32
    ZAZA_DBINFO_CREATOR = 42,        // 4
    ZAZA_DBINFO_VERSION = 46,        // 2
    ZAZA_DBINFO_MOD_NUMBER = 48,     // 4
    ZAZA_DBINFO_CREATED = 54,        // 4, seconds since 1970
    ZAZA_DBINFO_MODIFIED = 58,       // 4
    ZAZA_DBINFO_BACKUP = 62,         // 4
    ZAZA_DBINFO_RECORD_COUNT = 78,   // 4
    ZAZA_DBINFO_APPINFO_SIZE = 90,   // 4
    ZAZA_DBINFO_SORTINFO_SIZE = 94,  // 4
};

// Result codes the libraries answer with.
enum {
    ZAZA_OK = 0,
    ZAZA_ERR_GENERIC = -1,
    ZAZA_ERR_NOT_SUPPORTED = -1017,      // every function kept only for binding
    ZAZA_ERR_CM_NOT_FOUND = -1003,       // no such conduit
    ZAZA_ERR_CM_BUFFER = -1010,
    ZAZA_ERR_PLT_NO_USER = -505,         // unknown user name
    ZAZA_ERR_PLT_NOT_COPIED = -504,
    ZAZA_ERR_PLT_BUFFER = -502,
    ZAZA_ERR_PLT_USER_INDEX = -501,
    ZAZA_ERR_PLT_NULL_FILE = -506,
    ZAZA_ERR_PLT_INVALID_FILE = -513,
    ZAZA_ERR_PLT_ALREADY_QUEUED = -512,
    ZAZA_ERR_PLT_BAD_TYPE = -515,
    ZAZA_ERR_PLT_INDEX = -514,
    ZAZA_ERR_SYNC_NOT_FOUND = 16387,
    ZAZA_ERR_SYNC_CANT_OPEN = 16388,
    ZAZA_ERR_SYNC_NOT_INITIALISED = 16394,
    ZAZA_ERR_SYNC_EXISTS = 16395,
    ZAZA_ERR_SYNC_ALREADY_OPEN = 16396,
    ZAZA_ERR_SYNC_NOT_OPEN = 16397,
    ZAZA_ERR_SYNC_BAD_ARG = 16399,
    ZAZA_ERR_SYNC_TOO_SMALL = 16402,
    ZAZA_ERR_SYNC_TOO_MANY_OPEN = 268452867,
};

// Open modes of SyncOpenDB.
enum { ZAZA_OPEN_READ = 0x80, ZAZA_OPEN_WRITE = 0x40, ZAZA_OPEN_SECRET = 0x10 };

// Record attributes as the sync manager reports them.
enum {
    ZAZA_REC_DELETED = 0x80,
    ZAZA_REC_DIRTY = 0x40,
    ZAZA_REC_BUSY = 0x20,
    ZAZA_REC_SECRET = 0x10,
    ZAZA_REC_ARCHIVED = 0x08,
};

// What the HotSync Manager hands to a conduit's OpenConduit. Conduits pass it on untouched.
typedef struct ZazaSyncProperties {
    int32_t  syncType;
    char     userName[64];
    char     pathName[256];   // the user's folder
    uint32_t cardNo;
} ZazaSyncProperties;

typedef int32_t (*ZazaProgressFn)(const char *text);

#pragma pack(push, 1)

// The record CfgConduit configures: what the next HotSync (or every one) does with the
// conduit's data. All numbers 32-bit.
typedef struct ZazaCfgConduitInfo {
    uint32_t version;
    uint32_t size;                 // 352
    uint32_t creator;              // the creator id, first character most significant
    uint8_t  unused1[68];
    char     path[256];            // the user's folder
    uint32_t permanentSyncAction;
    uint32_t temporarySyncAction;
    uint32_t newSyncAction;        // the answer
    uint32_t preference;           // the answer: 1 permanent, 2 temporary
} ZazaCfgConduitInfo;

// The older record of ConfigureConduit.
typedef struct ZazaSyncPreference {
    char     path[256];
    uint8_t  unused1[260];
    uint32_t preference;           // 1 permanent, 2 temporary
    uint32_t syncAction;
} ZazaSyncPreference;

#pragma pack(pop)

#ifdef __cplusplus
static_assert(offsetof(ZazaCfgConduitInfo, creator) == 8);
static_assert(offsetof(ZazaCfgConduitInfo, path) == 80);
static_assert(offsetof(ZazaCfgConduitInfo, permanentSyncAction) == 336);
static_assert(offsetof(ZazaCfgConduitInfo, temporarySyncAction) == 340);
static_assert(offsetof(ZazaCfgConduitInfo, newSyncAction) == 344);
static_assert(offsetof(ZazaCfgConduitInfo, preference) == 348);
static_assert(sizeof(ZazaCfgConduitInfo) == 352);
static_assert(offsetof(ZazaSyncPreference, preference) == 516);
static_assert(offsetof(ZazaSyncPreference, syncAction) == 520);
#endif

// Sync actions and preferences of the configuration records.
enum {
    ZAZA_SYNC_SYNCHRONIZE = 0,
    ZAZA_SYNC_HANDHELD_OVERWRITES = 2,
    ZAZA_SYNC_DESKTOP_OVERWRITES = 3,
    ZAZA_SYNC_DO_NOTHING = 6,
    ZAZA_PREFERENCE_PERMANENT = 1,
    ZAZA_PREFERENCE_TEMPORARY = 2,
};

// Entry points a conduit library exports.
typedef int32_t (*ZazaOpenConduitFn)(ZazaProgressFn progress, ZazaSyncProperties *props);
typedef int32_t (*ZazaRegisterServerFn)(void);
typedef int32_t (*ZazaCfgConduitFn)(int32_t kind, void *args, uint32_t *argsSize);
typedef int32_t (*ZazaConfigureConduitFn)(ZazaSyncPreference *preference);
typedef int32_t (*ZazaGetConduitInfoFn)(int32_t kind, void *in, void *out, uint32_t *outSize);
typedef uint32_t (*ZazaGetConduitVersionFn)(void);
typedef int32_t (*ZazaGetConduitNameFn)(char *buffer, uint16_t size);

// sync20
int32_t SyncRegisterConduit(int32_t *conduitHandle);
int32_t SyncUnRegisterConduit(int32_t conduitHandle);
int32_t SyncYieldCycles(uint16_t maxMilliseconds);
int32_t SyncOpenDB(const char *name, int32_t cardNo, uint8_t *dbHandle, uint8_t openMode);
int32_t SyncCloseDB(uint8_t dbHandle);
int32_t SyncCreateDB(ZazaCreateDb *block);
int32_t SyncDeleteDB(const char *name, int32_t cardNo);
int32_t SyncPurgeAllRecs(uint8_t dbHandle);
int32_t SyncPurgeDeletedRecs(uint8_t dbHandle);
int32_t SyncGetDBRecordCount(uint8_t dbHandle, uint16_t *count);
int32_t SyncResetRecordIndex(uint8_t dbHandle);
int32_t SyncResetSyncFlags(uint8_t dbHandle);
int32_t SyncReadRecordByIndex(ZazaRawRecord *record);
int32_t SyncReadRecordById(ZazaRawRecord *record);
int32_t SyncReadNextRecInCategory(ZazaRawRecord *record);
int32_t SyncReadNextModifiedRec(ZazaRawRecord *record);
int32_t SyncReadNextModifiedRecInCategory(ZazaRawRecord *record);
int32_t SyncWriteRec(ZazaRawRecord *record);
int32_t SyncDeleteRec(ZazaRawRecord *record);
int32_t SyncReadDBAppInfoBlock(uint8_t dbHandle, ZazaDbInfoBlock *block);
int32_t SyncReadDBSortInfoBlock(uint8_t dbHandle, ZazaDbInfoBlock *block);
int32_t SyncWriteDBAppInfoBlock(uint8_t dbHandle, ZazaDbInfoBlock *block);
int32_t SyncReadOpenDbInfo(const uint8_t *query, uint8_t *result);

// hslog20
int32_t LogAddEntry(const char *text, int32_t activity, int32_t timeStamp);

// condmgr
int32_t CmInstallCreator(const char *creator, int32_t conduitType);
int32_t CmSetCreatorName(const char *creator, const char *value);
int32_t CmSetCreatorTitle(const char *creator, const char *value);
int32_t CmSetCreatorDirectory(const char *creator, const char *value);
int32_t CmSetCreatorFile(const char *creator, const char *value);
int32_t CmSetCreatorRemote(const char *creator, const char *value);
int32_t CmSetCreatorInfo(const char *creator, const char *value);
int32_t CmSetCreatorPriority(const char *creator, uint32_t priority);
int32_t CmGetCreatorPriority(const char *creator, uint32_t *priority);
int32_t CmGetCreatorName(const char *creator, char *buffer, int32_t *size);
int32_t CmGetCreatorTitle(const char *creator, char *buffer, int32_t *size);
int32_t CmGetCreatorDirectory(const char *creator, char *buffer, int32_t *size);
int32_t CmRemoveConduitByCreatorID(const char *creator);
int32_t CmGetConduitCount(void);
int32_t CmGetConduitCreatorID(int32_t index, char *buffer, int32_t *size);
int32_t CmGetCorePath(char *buffer, int32_t *size);

// userdata
uint16_t UmGetUserCount(void);
int32_t UmGetUserID(uint16_t index, uint32_t *userId);
int32_t UmGetUserName(uint32_t userId, char *buffer, uint16_t *size);
int32_t UmGetUserDirectory(uint32_t userId, char *buffer, uint16_t *size);
int32_t UmGetRootDirectory(char *buffer, uint16_t *size);
int32_t UmGetIDFromName(const char *name, uint32_t *userId);
int32_t UmGetLibVersion(uint32_t *version);

// hsapi
int32_t HsRefreshConduitInfo(void);

// instaide
int32_t PltGetUserCount(void);
int32_t PltGetUser(uint32_t index, char *name, int16_t *size);
int32_t PltInstallFile(const char *user, const char *fileSpec);
int32_t PlmSlotInstallFile(uint32_t userId, int32_t slot, const char *fileSpec);
int32_t PlmGetUserIDFromName(const char *user, uint32_t *userId);

#ifdef __cplusplus
}
#endif
