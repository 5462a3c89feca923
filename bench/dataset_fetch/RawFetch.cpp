/*
 * Runs a select straight through Firebird's client library and times it, in two ways: through the
 * older descriptor calls (XSQLDA) and through the newer interfaces, which deliver each row as one
 * message. Both prepare the statement, learn the columns' layout, fetch every row into the same
 * reused memory and hand each non-null value to valueSum, which decodes it and returns a number
 * for the caller's checksum. The two share that decoding, so their times differ by how the rows
 * are fetched.
 */
#include "bench/dataset_fetch/RawFetch.h"

#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBTransaction.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QDate>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTime>

#include <firebird/Interface.h>
#include <ibase.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// XSQLDA ends in an array of column entries, so its size depends on the count. The zeroed block
// comes from calloc and must go back through free.
XSQLDA *newDescriptor(int columns)
{
    auto *descriptor = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(columns)));
    descriptor->version = SQLDA_VERSION1;
    descriptor->sqln = short(columns);
    return descriptor;
}

// Reads one value as a program would and answers something of it to sum.
long long valueSum(int type, const char *data, int length)
{
    // The type must come without its nullable bit, or no case matches. Values are copied out with
    // memcpy because a row's bytes need not be aligned for their type.
    switch (type) {
    // A varying text starts with its own two-byte length; the declared length is not used here.
    case SQL_VARYING: {
        unsigned short n;
        std::memcpy(&n, data, 2);
        return orv::fromWindows1252(QByteArrayView(data + 2, n)).size();
    }
    case SQL_TEXT: return orv::fromWindows1252(QByteArrayView(data, length)).size();
    case SQL_SHORT: { short v; std::memcpy(&v, data, 2); return v; }
    case SQL_LONG: { int v; std::memcpy(&v, data, 4); return v; }
    case SQL_INT64: { long long v; std::memcpy(&v, data, 8); return (long long)(v / 100.0); }
    case SQL_DOUBLE: { double v; std::memcpy(&v, data, 8); return (long long)v; }
    case SQL_TYPE_DATE: {
        // The stored day 0 is 17 November 1858, Julian day 2400001, so 0 adds 17 to the sum.
        int v;
        std::memcpy(&v, data, 4);
        return QDate::fromJulianDay(v + 2400001).day();
    }
    case SQL_TYPE_TIME: {
        // Times count ten-thousandths of a second: 125000 becomes 12500 ms, and adds 12.
        unsigned v;
        std::memcpy(&v, data, 4);
        return QTime::fromMSecsSinceStartOfDay(int(v / 10)).second();
    }
    case SQL_TIMESTAMP: {
        int v[2];
        std::memcpy(v, data, 8);
        return QDate::fromJulianDay(v[0] + 2400001).day() + QTime::fromMSecsSinceStartOfDay(v[1] / 10).second();
    }
    }
    return 0;
}

} // namespace

// The time covers everything from allocating the statement to dropping it. The checksum is added
// to, not reset, and rows may be null.
double RawFetch(orv::IBDatabase &database, orv::IBTransaction &transaction, const QString &select,
                long long &checksum, int *rows)
{
    QElapsedTimer timer;
    timer.start();
    ISC_STATUS_ARRAY status;
    isc_stmt_handle statement = 0;
    isc_dsql_allocate_statement(status, database.handle(), &statement);
    XSQLDA *out = newDescriptor(1);
    const QByteArray sql = select.toLatin1();
    isc_dsql_prepare(status, transaction.handle(), &statement, 0, sql.constData(), 3, out);
    // The first descriptor has room for one column. A select of five sets sqld to 5 against sqln
    // 1, so a larger one is allocated and described again.
    if (out->sqld > out->sqln) {
        const int columns = out->sqld;
        std::free(out);
        out = newDescriptor(columns);
        isc_dsql_describe(status, &statement, 1, out);
    }
    std::vector<std::vector<char>> buffers(out->sqld);
    std::vector<short> nulls(out->sqld);
    for (int i = 0; i < out->sqld; ++i) {
        XSQLVAR &var = out->sqlvar[i];
        // The two extra bytes hold a varying text's length prefix, which sqllen leaves out: 10
        // characters of one byte need 12.
        buffers[i].resize(var.sqllen + 2);
        var.sqldata = buffers[i].data();
        var.sqlind = &nulls[i];
        // The low bit marks the column as nullable, so that the fetch reports nulls through
        // sqlind; it is masked off again before valueSum.
        var.sqltype |= 1;
    }
    isc_dsql_execute(status, transaction.handle(), &statement, 3, nullptr);
    int fetched = 0;
    while (isc_dsql_fetch(status, &statement, 1, out) == 0) {
        ++fetched;
        for (int i = 0; i < out->sqld; ++i) {
            const XSQLVAR &var = out->sqlvar[i];
            if (*var.sqlind >= 0)
                checksum += valueSum(var.sqltype & ~1, var.sqldata, var.sqllen);
        }
    }
    isc_dsql_free_statement(status, &statement, DSQL_drop);
    std::free(out);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (rows)
        *rows = fetched;
    return seconds;
}

double RawFetchMessages(orv::IBDatabase &database, orv::IBTransaction &transaction, const QString &select,
                        long long &checksum, int *rows)
{
    QElapsedTimer timer;
    timer.start();
    Firebird::IMaster *master = Firebird::fb_get_master_interface();
    Firebird::ThrowStatusWrapper status(master->getStatus());
    const QByteArray sql = select.toLatin1();
    Firebird::IStatement *statement = database.attachment()->prepare(
        &status, transaction.object(), 0, sql.constData(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    Firebird::IMessageMetadata *out = statement->getOutputMetadata(&status);
    const unsigned columns = out->getCount(&status);
    struct Column {
        int type;
        int length;
        unsigned offset;
        unsigned nullOffset;
    };
    // Read once before the loop, so that no row pays for metadata calls.
    std::vector<Column> layout;
    for (unsigned i = 0; i < columns; ++i)
        layout.push_back({int(out->getType(&status, i)), int(out->getLength(&status, i)), out->getOffset(&status, i),
                          out->getNullOffset(&status, i)});
    std::vector<unsigned char> message(out->getMessageLength(&status));
    Firebird::IResultSet *cursor = statement->openCursor(&status, transaction.object(), nullptr, nullptr, out, 0);
    int fetched = 0;
    const char *row = reinterpret_cast<const char *>(message.data());
    while (cursor->fetchNext(&status, message.data()) == Firebird::IStatus::RESULT_OK) {
        ++fetched;
        for (const Column &column : layout) {
            // The null flag lies inside the message at its own offset; zero means a value is
            // present.
            short null;
            std::memcpy(&null, row + column.nullOffset, sizeof null);
            if (null == 0)
                checksum += valueSum(column.type, row + column.offset, column.length);
        }
    }
    cursor->close(&status);
    out->release();
    statement->free(&status);
    status.dispose();
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (rows)
        *rows = fetched;
    return seconds;
}
