/*
 * Converts between the engine's binary values and QVariant, in both directions. For results,
 * describe() copies the message layout into the classic descriptor and bindOutput() points each
 * variable into the message buffer; a fetched row is then read by value(), or stored by pack() and
 * later read by unpack(), both ending in decodeValue(). For parameters, bindInput() gives each
 * value a type and bytes of its own, and buildInputMessage() then lays them out as one message.
 * Both directions share the descriptor, the message layout and its buffer, so replacing the layout
 * invalidates the pointers bound to the old buffer. Text is taken as Windows-1252 throughout.
 */
#include "platform/firebird/SqlDescriptor.h"

#include "platform/firebird/EngineStatus.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBError.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QDateTime>

#include <firebird/Interface.h>

#include <cmath>
#include <cstring>

namespace orv {

namespace {

constexpr qint64 julianDayOfEngineDayZero = 2400001;  // the engine counts days from 17/11/1858

// Engine day 40587 gives Julian day 2440588, which is 1 January 1970.
QDate decodeDate(ISC_DATE days)
{
    return QDate::fromJulianDay(qint64(days) + julianDayOfEngineDayZero);
}

QTime decodeTime(ISC_TIME fractions)
{
    // The engine counts ten-thousandths of a second, so the last digit is dropped: 432000000
    // becomes 43200000 ms, noon.
    return QTime::fromMSecsSinceStartOfDay(int(fractions / 10));
}

// A local date and time. Working out the local zone's offset costs more than everything else
// a row needs, so each thread keeps the offsets of the hours it met most recently. The value
// is made from its instant: cheaper than from a date and a time, which are validated again.
QDateTime localDateTime(const ISC_TIMESTAMP &stamp)
{
    // The hour is counted from Julian day 0, so -1 matches no date the engine stores and marks an
    // unused entry.
    struct Entry {
        qint64 hour = -1;
        int offset = 0;
    };
    // One cache per thread, so no lock is needed. An hour has one possible place, its number
    // modulo 256: any 256 hours in a row (over ten days) fit without pushing each other out, and
    // an hour further away simply replaces the entry.
    thread_local Entry cache[256];
    constexpr qint64 msecsPerDay = 86400000;
    constexpr qint64 julianDayOfUnixEpoch = 2440588;
    const qint64 day = qint64(stamp.timestamp_date) + julianDayOfEngineDayZero;
    const qint64 msecs = qint64(stamp.timestamp_time / 10);
    const qint64 hour = day * 24 + msecs / 3600000;
    Entry &entry = cache[std::size_t(hour) % 256];
    // The offset is looked up at the start of the hour and then serves every minute of it.
    if (entry.hour != hour) {
        const QDate date = QDate::fromJulianDay(day);
        entry = {hour, QDateTime(date, QTime(int(msecs / 3600000), 0)).offsetFromUtc()};
    }
    // Local time minus the offset is the UTC instant: midnight of 1 January 1970 at offset -10800
    // gives 10800000 ms, 03:00 UTC. The result carries that fixed offset and not the local zone,
    // so adding days to it does not follow a daylight saving change.
    return QDateTime::fromMSecsSinceEpoch((day - julianDayOfUnixEpoch) * msecsPerDay + msecs - entry.offset * qint64(1000),
                                          Qt::OffsetFromUTC, entry.offset);
}

ISC_DATE encodeDate(const QDate &date)
{
    return ISC_DATE(date.toJulianDay() - julianDayOfEngineDayZero);
}

ISC_TIME encodeTime(const QTime &time)
{
    // Inverse of decodeTime(), from milliseconds to ten-thousandths. The largest result,
    // 863999990, fits the 32 bits of the engine's type.
    return ISC_TIME(time.msecsSinceStartOfDay()) * 10;
}

double powerOfTen(int exponent)
{
    static const double table[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
                                   1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    // The table covers the usual scales without calling pow(); an exponent outside 0 to 18 still
    // gets a result from it.
    return exponent >= 0 && exponent <= 18 ? table[exponent] : std::pow(10.0, exponent);
}

// The engine's scale is a negative power of ten: 12345 with scale -2 is divided by 100 and gives
// 123.45. A scaled number becomes a double; wide matters only for whole numbers, choosing between
// a 64-bit and an int variant.
QVariant scaled(qint64 value, int scale, bool wide)
{
    if (scale == 0)
        return wide ? QVariant(qlonglong(value)) : QVariant(int(value));
    return QVariant(double(value) / powerOfTen(-scale));
}

// Bytes a variable takes in a message. A varying text has a two-byte length before its characters
// that sqllen leaves out. The lowest bit of sqltype is only the nullable flag, so it is masked
// before comparing types.
int dataSize(const XSQLVAR &var)
{
    switch (var.sqltype & ~1) {
    case SQL_VARYING: return var.sqllen + 2;
    default: return var.sqllen;
    }
}

// Packed rows: a table of column offsets (the top bit marks a null column) followed by the
// column bytes; a column's bytes end where the next column's begin.
constexpr quint32 nullBit = 0x80000000u;

// Takes exactly the given length, so the blanks that pad a fixed-length text stay in the result.
QString columnText(const char *data, int length)
{
    return fromWindows1252(QByteArrayView(data, length));
}

// A variant made around a value moved into it: a variant made from a value copies it, and the
// copy's reference counting costs as much as decoding a short text.
template <class T>
QVariant variantOf(T &&value)
{
    // Built from the type alone, the variant holds a default value that nobody shares, so data()
    // hands out its storage without detaching and the move goes straight into it.
    QVariant variant(QMetaType::fromType<std::decay_t<T>>());
    *static_cast<std::decay_t<T> *>(variant.data()) = std::forward<T>(value);
    return variant;
}

} // namespace

// Expects the type without its nullable bit and a value that is not null. For a varying text, data
// starts after the length prefix; for a blob it is the content, not the blob's id. Length matters
// only to texts and blobs, the other types having a fixed size.
QVariant decodeValue(int type, int subType, int scale, const char *data, int length)
{
    switch (type) {
    case SQL_TEXT:
    case SQL_VARYING:
        return variantOf(columnText(data, length));
    case SQL_SHORT: {
        // Copied out, here and below, instead of read through a cast pointer: in a packed row a
        // number follows the previous column's bytes directly and may lie at an unaligned address.
        ISC_SHORT v;
        std::memcpy(&v, data, sizeof v);
        return scaled(v, scale, false);
    }
    case SQL_LONG: {
        ISC_LONG v;
        std::memcpy(&v, data, sizeof v);
        return scaled(v, scale, false);
    }
    case SQL_INT64: {
        ISC_INT64 v;
        std::memcpy(&v, data, sizeof v);
        return scaled(v, scale, true);
    }
    case SQL_FLOAT: {
        float v;
        std::memcpy(&v, data, sizeof v);
        return double(v);
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double v;
        std::memcpy(&v, data, sizeof v);
        return v;
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP v;
        std::memcpy(&v, data, sizeof v);
        return QVariant(localDateTime(v));  // a copy of a date-time costs less than a move into a variant
    }
    case SQL_TYPE_DATE: {
        ISC_DATE v;
        std::memcpy(&v, data, sizeof v);
        return decodeDate(v);
    }
    case SQL_TYPE_TIME: {
        ISC_TIME v;
        std::memcpy(&v, data, sizeof v);
        return decodeTime(v);
    }
    case SQL_BOOLEAN:
        return *data != 0;
    case SQL_BLOB:
        // Subtype 1 is the engine's text blob; every other subtype is handed over as raw bytes.
        if (subType == 1)
            return variantOf(columnText(data, length));
        return variantOf(QByteArray(data, length));
    default:
        // Types not decoded here, such as arrays, give an invalid variant, which looks the same as
        // a null to the caller.
        return {};
    }
}

QByteArray readBlob(IBDatabase *database, isc_tr_handle *transaction, const ISC_QUAD &id)
{
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    // The call wants a pointer it could write through, so the caller's id is copied.
    ISC_QUAD blobId = id;
    isc_open_blob2(status, database->handle(), transaction, &blob, &blobId, 0, nullptr);
    IBError::check(status, database);
    QByteArray content;
    char segment[32768];
    for (;;) {
        unsigned short got = 0;
        const ISC_STATUS result = isc_get_segment(status, &blob, &got, sizeof segment, segment);
        // isc_segment means that the segment was longer than the buffer and its rest comes with
        // the next call, so those bytes count as well. A segment of 40000 bytes arrives as 32768
        // with isc_segment, then 7232 with 0.
        if (result == 0 || result == isc_segment) {
            content.append(segment, got);
            continue;
        }
        if (result == isc_segstr_eof)
            break;
        // Closing reports into a vector of its own, keeping the read error in status for the
        // check. The loop relies on that check throwing: the blob is already closed and there is
        // no other way out here.
        ISC_STATUS_ARRAY closeStatus;
        isc_close_blob(closeStatus, &blob);
        IBError::check(status, database);
    }
    isc_close_blob(status, &blob);
    IBError::check(status, database);
    return content;
}

namespace {

// Blob bytes a statement's message may carry, all its blobs together: a message holds at most
// 64 kB, and a text parameter at most 32 kB.
constexpr qsizetype kInlineBlobBytes = 16384;

// Creates a blob in the transaction and returns its id, to be bound as the parameter's value.
// Content goes in pieces of at most 32768 bytes: 100000 bytes make three full ones and one of
// 1696. Empty content writes no segment and leaves an empty blob.
ISC_QUAD writeBlob(IBDatabase *database, isc_tr_handle *transaction, const QByteArray &content)
{
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    isc_create_blob2(status, database->handle(), transaction, &blob, &id, 0, nullptr);
    IBError::check(status, database);
    for (qsizetype offset = 0; offset < content.size(); offset += 32768) {
        const auto length = static_cast<unsigned short>(qMin<qsizetype>(32768, content.size() - offset));
        isc_put_segment(status, &blob, length, content.constData() + offset);
        // A status vector that begins with 1 and a nonzero code holds an error. The unfinished
        // blob is then cancelled, with a separate vector so that the original error is the one
        // reported.
        if (status[0] == 1 && status[1] != 0) {
            ISC_STATUS_ARRAY cancelStatus;
            isc_cancel_blob(cancelStatus, &blob);
            IBError::check(status, database);
        }
    }
    isc_close_blob(status, &blob);
    IBError::check(status, database);
    return id;
}

} // namespace

SqlDescriptor::SqlDescriptor()
{
    // From here on m_da is never null, which count(), metadata() and message() depend on.
    ensureCapacity(10);
}

SqlDescriptor::~SqlDescriptor()
{
    adoptMetadata(nullptr);
    std::free(m_da);
}

// Takes over one reference from the caller and gives up the one held before. The offsets and the
// zeroed buffer are made anew for the layout, so any sqldata or sqlind pointing into the old
// buffer must be bound again.
void SqlDescriptor::adoptMetadata(Firebird::IMessageMetadata *metadata)
{
    if (m_metadata)
        m_metadata->release();
    m_metadata = metadata;
    m_offsets.clear();
    m_nullOffsets.clear();
    if (!metadata)
        return;
    EngineStatus status;
    const unsigned n = metadata->getCount(status());
    for (unsigned i = 0; i < n; ++i) {
        m_offsets.push_back(metadata->getOffset(status(), i));
        m_nullOffsets.push_back(metadata->getNullOffset(status(), i));
    }
    m_buffer.assign(metadata->getMessageLength(status()), 0);
}

namespace {

void copyName(char *name, ISC_SHORT &length, const char *given)
{
    // Longer names are cut to leave room for the final zero. The size of sqlname serves for all
    // four name fields, which are equally long in XSQLVAR.
    const std::size_t size = qMin<std::size_t>(std::strlen(given), sizeof(XSQLVAR::sqlname) - 1);
    std::memcpy(name, given, size);
    name[size] = 0;
    length = ISC_SHORT(size);
}

} // namespace

void SqlDescriptor::describe(Firebird::IMessageMetadata *metadata)
{
    EngineStatus status;
    const int n = int(metadata->getCount(status()));
    ensureCapacity(n);
    m_da->sqld = short(n);
    for (int i = 0; i < n; ++i) {
        XSQLVAR &var = m_da->sqlvar[i];
        const auto index = unsigned(i);
        const int type = int(metadata->getType(status(), index));
        const int charSet = int(metadata->getCharSet(status(), index));
        const bool text = type == SQL_TEXT || type == SQL_VARYING;
        // Even type codes leave the lowest bit free for the nullable flag, as the classic
        // descriptor has it.
        var.sqltype = short(type | (metadata->isNullable(status(), index) ? 1 : 0));
        var.sqllen = short(metadata->getLength(status(), index));
        // Where the classic descriptor keeps them: a text's character set in its subtype, a
        // blob's in its scale.
        var.sqlsubtype = short(text ? charSet : metadata->getSubType(status(), index));
        var.sqlscale = short(type == SQL_BLOB ? charSet : metadata->getScale(status(), index));
        copyName(var.sqlname, var.sqlname_length, metadata->getField(status(), index));
        copyName(var.relname, var.relname_length, metadata->getRelation(status(), index));
        copyName(var.ownname, var.ownname_length, metadata->getOwner(status(), index));
        copyName(var.aliasname, var.aliasname_length, metadata->getAlias(status(), index));
    }
    // The caller keeps its own reference, so one is added for the descriptor. Adding it before
    // adopting matters when the same layout is described again: the release of the old reference
    // cannot destroy it.
    metadata->addRef();
    adoptMetadata(metadata);
}

void SqlDescriptor::ensureCapacity(int n)
{
    if (m_da && m_da->sqln >= n)
        return;
    // Nothing is carried over, since describe() fills every variable again. The zeroed block
    // starts with sqld at 0 and null data pointers.
    std::free(m_da);
    m_da = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n)));
    m_da->version = SQLDA_VERSION1;
    m_da->sqln = short(n);
}

// Must follow describe() and precede reading any row, as value(), packedSize() and pack() use
// sqldata and sqlind unchecked.
void SqlDescriptor::bindOutput()
{
    const int n = m_da->sqld;
    m_blobs.assign(std::size_t(n), QByteArray());
    m_columns.clear();
    m_maxPackedSize = qsizetype(n + 1) * qsizetype(sizeof(quint32));
    // Adds the declared lengths to the n + 1 offsets; a 4-byte integer and a varying text of 20
    // bytes give 12 + 4 + 20 = 36. The first blob sets -1, which also ends the loop, as its size
    // is known only once read.
    for (int i = 0; i < n && m_maxPackedSize >= 0; ++i) {
        const XSQLVAR &var = m_da->sqlvar[i];
        m_maxPackedSize = (var.sqltype & ~1) == SQL_BLOB ? -1 : m_maxPackedSize + var.sqllen;
    }
    for (int i = 0; i < n; ++i) {
        XSQLVAR &var = m_da->sqlvar[i];
        var.sqldata = m_buffer.data() + m_offsets[std::size_t(i)];
        var.sqlind = reinterpret_cast<short *>(m_buffer.data() + m_nullOffsets[std::size_t(i)]);
        SqlColumn column;
        column.name = columnText(var.aliasname, var.aliasname_length);
        column.relation = columnText(var.relname, var.relname_length);
        column.field = columnText(var.sqlname, var.sqlname_length);
        column.type = SqlType(var.sqltype & ~1);
        column.subType = var.sqlsubtype;
        column.scale = var.sqlscale;
        column.length = var.sqllen;
        // Has to be read before the flag is forced on just below.
        column.nullable = var.sqltype & 1;
        var.sqltype |= 1;  // always read the null indicator
        m_columns.append(column);
    }
}

void SqlDescriptor::bindInput(const QList<QVariant> &values, IBDatabase *database, isc_tr_handle *transaction)
{
    const int n = m_da->sqld;
    // Both vectors get their full size before the loop because the descriptor keeps pointers to
    // their elements; growing them later would leave those dangling.
    m_inputData.assign(std::size_t(n), QByteArray());
    m_nulls.assign(std::size_t(n), 0);
    qsizetype inlined = 0;   // blob bytes in the message
    for (int i = 0; i < n; ++i) {
        XSQLVAR &var = m_da->sqlvar[i];
        // On the first run the described parameter is saved here, before the code below overwrites
        // the variable with the value's own shape. Later runs find it in m_columns.
        if (m_columns.size() <= i) {
            SqlColumn described;
            described.type = SqlType(var.sqltype & ~1);
            described.subType = var.sqlsubtype;
            described.scale = var.sqlscale;
            described.length = var.sqllen;
            m_columns.append(described);
        }
        const SqlColumn &target = m_columns[i];
        // A parameter beyond the end of the list yields an invalid variant and is sent as NULL.
        const QVariant value = values.value(i);
        QByteArray &data = m_inputData[std::size_t(i)];
        var.sqlind = &m_nulls[std::size_t(i)];
        // Each run starts from the described parameter: a kept statement's last value must
        // not shape this one's message (a NULL sent in a value's shape shifts the ones after it).
        var.sqltype = short(int(target.type) | 1);
        var.sqllen = short(target.length);
        var.sqlsubtype = short(target.subType);
        var.sqlscale = short(target.scale);
        // A NULL keeps the described type and length. Its zeroed bytes only give sqldata somewhere
        // valid to point; buildInputMessage() copies none of them.
        if (value.isNull() || !value.isValid()) {
            m_nulls[std::size_t(i)] = -1;
            data = QByteArray(qMax(8, target.length + 2), 0);
            var.sqldata = data.data();
            continue;
        }
        // The bytes are copied into m_inputData, so the callers may pass the address of a local
        // variable.
        auto setFixed = [&](short type, const void *bytes, int size) {
            var.sqltype = short(type | 1);
            var.sqllen = short(size);
            data = QByteArray(static_cast<const char *>(bytes), size);
            var.sqldata = data.data();
        };
        if (target.type == SqlType::Blob) {
            const QByteArray content = value.typeId() == QMetaType::QByteArray
                                           ? value.toByteArray()
                                           : toWindows1252(value.toString());
            // Content that fits the message goes as text, the engine making the blob of it:
            // on a server a blob of its own costs round trips of its own.
            if (inlined + content.size() <= kInlineBlobBytes) {
                inlined += content.size();
                // Empty content keeps one byte of storage for sqldata, while the length sent is 0.
                data = content.isEmpty() ? QByteArray(1, 0) : content;
                var.sqltype = SQL_TEXT | 1;
                var.sqllen = short(content.size());
                var.sqlsubtype = short(target.scale);   // a text's character set: the blob's
                var.sqlscale = 0;
                var.sqldata = data.data();
                continue;
            }
            const ISC_QUAD id = writeBlob(database, transaction, content);
            // The subtype and scale stay as described, since buildInputMessage() takes a blob's
            // subtype and character set from them.
            setFixed(SQL_BLOB, &id, sizeof id);
            continue;
        }
        // Any other value goes in its own form, the engine converting it to the column's.
        var.sqlscale = 0;
        // The described scale must not stay on a value sent in its own form: for a column of scale
        // -2, a whole 5 would be read as 0.05.
        var.sqlsubtype = 0;
        switch (value.typeId()) {
        case QMetaType::Bool:
            if (target.type == SqlType::Boolean) {
                const char b = value.toBool() ? 1 : 0;
                setFixed(SQL_BOOLEAN, &b, 1);
            } else {
                const ISC_INT64 v = value.toBool() ? 1 : 0;
                setFixed(SQL_INT64, &v, sizeof v);
            }
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::ULongLong: {
            // All integer types are widened to 64 bits, so a parameter that is an int in one run
            // and a long in the next keeps its shape and the message layout is reused.
            const ISC_INT64 v = value.toLongLong();
            setFixed(SQL_INT64, &v, sizeof v);
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            const double v = value.toDouble();
            setFixed(SQL_DOUBLE, &v, sizeof v);
            break;
        }
        case QMetaType::QDate: {
            const ISC_DATE v = encodeDate(value.toDate());
            setFixed(SQL_TYPE_DATE, &v, sizeof v);
            break;
        }
        case QMetaType::QTime: {
            const ISC_TIME v = encodeTime(value.toTime());
            setFixed(SQL_TYPE_TIME, &v, sizeof v);
            break;
        }
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            // Takes the date and time as the value shows them, with no zone conversion, so a
            // date-time read by localDateTime() goes back as the same clock time.
            ISC_TIMESTAMP v{encodeDate(dt.date()), encodeTime(dt.time())};
            setFixed(SQL_TIMESTAMP, &v, sizeof v);
            break;
        }
        default: {
            data = value.typeId() == QMetaType::QByteArray ? value.toByteArray()
                                                           : toWindows1252(value.toString());
            // Checked before the size is narrowed to the 16-bit sqllen, whose largest value is
            // 32767. The message counts parameters from 1.
            if (data.size() > 32767)
                IBError::raise(QStringLiteral("Texto longo demais para o parâmetro %1.").arg(i + 1));
            var.sqltype = SQL_TEXT | 1;
            // A text column's character set goes along with the text; for any other target the
            // subtype stays 0.
            if (target.type == SqlType::Text || target.type == SqlType::Varying)
                var.sqlsubtype = short(target.subType);
            var.sqllen = short(data.size());
            if (data.isEmpty())
                data = QByteArray(1, 0), var.sqllen = 0;
            var.sqldata = data.data();
            break;
        }
        }
    }
}

// Runs after bindInput(), whose shapes and data pointers it reads. Without parameters there is
// nothing to build, and metadata() and message() answer null.
void SqlDescriptor::buildInputMessage()
{
    const int n = m_da->sqld;
    if (n == 0)
        return;
    std::vector<int> shape;
    shape.reserve(std::size_t(n) * 4);
    for (int i = 0; i < n; ++i) {
        const XSQLVAR &var = m_da->sqlvar[i];
        shape.insert(shape.end(), {var.sqltype | 1, var.sqllen, var.sqlscale, var.sqlsubtype});
    }
    // Text is sent with its exact length, so "Ana" followed by "Maria" changes the shape from 3 to
    // 5 and makes a new layout, while new numbers of the same type only refill the buffer. On the
    // first run m_inputShape is empty and always differs.
    if (!m_metadata || shape != m_inputShape) {
        EngineStatus status;
        Firebird::IMetadataBuilder *builder = EngineStatus::master()->getMetadataBuilder(status(), unsigned(n));
        IBError::check(status.vector());
        for (int i = 0; i < n; ++i) {
            const XSQLVAR &var = m_da->sqlvar[i];
            const auto index = unsigned(i);
            const int type = var.sqltype & ~1;
            builder->setType(status(), index, unsigned(type | 1));
            builder->setLength(status(), index, unsigned(var.sqllen));
            // Reads the character set back from where describe() and bindInput() keep it: the
            // subtype for a text, the scale for a blob.
            if (type == SQL_TEXT || type == SQL_VARYING) {
                builder->setCharSet(status(), index, unsigned(var.sqlsubtype));
            } else if (type == SQL_BLOB) {
                builder->setSubType(status(), index, var.sqlsubtype);
                builder->setCharSet(status(), index, unsigned(var.sqlscale));
            } else {
                builder->setScale(status(), index, var.sqlscale);
            }
        }
        Firebird::IMessageMetadata *metadata = builder->getMetadata(status());
        // Released before the check, so the builder is not leaked when the check throws.
        builder->release();
        IBError::check(status.vector());
        adoptMetadata(metadata);
        // Remembered only once the layout is in place; after a failed build the next run tries
        // again.
        m_inputShape = std::move(shape);
    }
    for (int i = 0; i < n; ++i) {
        const XSQLVAR &var = m_da->sqlvar[i];
        // The indicator is a two-byte -1 for null and 0 otherwise. It is written in each run
        // because the buffer still holds the previous one.
        const short null = var.sqlind && *var.sqlind < 0 ? -1 : 0;
        std::memcpy(m_buffer.data() + m_nullOffsets[std::size_t(i)], &null, sizeof null);
        if (null == 0)
            std::memcpy(m_buffer.data() + m_offsets[std::size_t(i)], var.sqldata, std::size_t(dataSize(var)));
    }
}

// Reads from the message buffer, so it answers for the row fetched last. A null gives an invalid
// variant.
QVariant SqlDescriptor::value(int i, IBDatabase *database, isc_tr_handle *transaction) const
{
    const XSQLVAR &var = m_da->sqlvar[i];
    if (*var.sqlind < 0)
        return QVariant(QMetaType(QMetaType::UnknownType));
    const int type = var.sqltype & ~1;
    if (type == SQL_VARYING) {
        ISC_USHORT length;
        std::memcpy(&length, var.sqldata, sizeof length);
        return decodeValue(type, var.sqlsubtype, var.sqlscale, var.sqldata + 2, length);
    }
    if (type == SQL_BLOB) {
        ISC_QUAD id;
        std::memcpy(&id, var.sqldata, sizeof id);
        const QByteArray content = readBlob(database, transaction, id);
        // A blob's scale holds its character set, so 0 is passed instead.
        return decodeValue(type, var.sqlsubtype, 0, content.constData(), int(content.size()));
    }
    return decodeValue(type, var.sqlsubtype, var.sqlscale, var.sqldata, var.sqllen);
}

// Also reads each blob into m_blobs, where pack() takes it from: with blob columns this must run
// for every row before pack(). A null blob leaves older content there, which pack() skips as well.
qsizetype SqlDescriptor::packedSize(IBDatabase *database, isc_tr_handle *transaction)
{
    const int n = m_da->sqld;
    qsizetype total = qsizetype(n) * qsizetype(sizeof(quint32)) + qsizetype(sizeof(quint32));
    for (int i = 0; i < n; ++i) {
        const XSQLVAR &var = m_da->sqlvar[i];
        if (*var.sqlind < 0)
            continue;
        switch (var.sqltype & ~1) {
        case SQL_VARYING: {
            ISC_USHORT length;
            std::memcpy(&length, var.sqldata, sizeof length);
            total += length;
            break;
        }
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, var.sqldata, sizeof id);
            m_blobs[std::size_t(i)] = readBlob(database, transaction, id);
            total += m_blobs[std::size_t(i)].size();
            break;
        }
        default:
            total += var.sqllen;
        }
    }
    return total;
}

// Writes into room the caller provides, of packedSize() or maxPackedSize() bytes. The integer 7
// and the varying text "Ana" give offsets 12, 16 and 19, then 4 and 3 bytes: 19 in all.
qsizetype SqlDescriptor::pack(char *row) const
{
    const int n = m_da->sqld;
    // n + 1 offsets: the last one is where the row ends.
    quint32 offset = quint32(n + 1) * quint32(sizeof(quint32));
    for (int i = 0; i < n; ++i) {
        const XSQLVAR &var = m_da->sqlvar[i];
        if (*var.sqlind < 0) {
            // A null takes no bytes but still records the current offset, which is where the
            // column before it ends. The top bit being the mark, a row must stay below 2 GB.
            const quint32 marked = offset | nullBit;
            std::memcpy(row + i * sizeof(quint32), &marked, sizeof marked);
            continue;
        }
        std::memcpy(row + i * sizeof(quint32), &offset, sizeof offset);
        switch (var.sqltype & ~1) {
        case SQL_VARYING: {
            ISC_USHORT length;
            std::memcpy(&length, var.sqldata, sizeof length);
            // The length prefix is left out, the next offset telling the length.
            std::memcpy(row + offset, var.sqldata + 2, length);
            offset += length;
            break;
        }
        case SQL_BLOB: {
            const QByteArray &content = m_blobs[std::size_t(i)];
            std::memcpy(row + offset, content.constData(), std::size_t(content.size()));
            offset += quint32(content.size());
            break;
        }
        default:
            std::memcpy(row + offset, var.sqldata, std::size_t(var.sqllen));
            offset += quint32(var.sqllen);
        }
    }
    std::memcpy(row + n * sizeof(quint32), &offset, sizeof offset);
    return offset;
}

QVariant SqlDescriptor::unpack(const char *row, int column, const SqlColumn &info)
{
    quint32 offsets[2];
    // Reads the column's offset and the one after it; for the last column that is the closing
    // offset written by pack().
    std::memcpy(offsets, row + qsizetype(column) * qsizetype(sizeof(quint32)), sizeof offsets);
    if (offsets[0] & nullBit)
        return QVariant(QMetaType(QMetaType::UnknownType));
    const quint32 begin = offsets[0];
    // The next column may be null and carry the mark, which has to be removed before its offset
    // can serve as this one's end.
    const quint32 end = offsets[1] & ~nullBit;
    return decodeValue(int(info.type), info.subType, info.scale, row + begin, int(end - begin));
}

} // namespace orv
