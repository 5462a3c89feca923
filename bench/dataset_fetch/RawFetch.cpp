#include "RawFetch.h"

#include "IBDatabase.h"
#include "IBTransaction.h"
#include "Windows1252.h"

#include <QtCore/QDate>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTime>

#include <ibase.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

XSQLDA *newDescriptor(int columns)
{
    auto *descriptor = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(columns)));
    descriptor->version = SQLDA_VERSION1;
    descriptor->sqln = short(columns);
    return descriptor;
}

} // namespace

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
        buffers[i].resize(var.sqllen + 2);
        var.sqldata = buffers[i].data();
        var.sqlind = &nulls[i];
        var.sqltype |= 1;
    }
    isc_dsql_execute(status, transaction.handle(), &statement, 3, nullptr);
    int fetched = 0;
    while (isc_dsql_fetch(status, &statement, 1, out) == 0) {
        ++fetched;
        for (int i = 0; i < out->sqld; ++i) {
            const XSQLVAR &var = out->sqlvar[i];
            if (*var.sqlind < 0)
                continue;
            switch (var.sqltype & ~1) {
            case SQL_VARYING: {
                unsigned short n;
                std::memcpy(&n, var.sqldata, 2);
                checksum += orv::fromWindows1252(QByteArrayView(var.sqldata + 2, n)).size();
                break;
            }
            case SQL_TEXT: checksum += orv::fromWindows1252(QByteArrayView(var.sqldata, var.sqllen)).size(); break;
            case SQL_SHORT: { short v; std::memcpy(&v, var.sqldata, 2); checksum += v; break; }
            case SQL_LONG: { int v; std::memcpy(&v, var.sqldata, 4); checksum += v; break; }
            case SQL_INT64: { long long v; std::memcpy(&v, var.sqldata, 8); checksum += (long long)(v / 100.0); break; }
            case SQL_DOUBLE: { double v; std::memcpy(&v, var.sqldata, 8); checksum += (long long)v; break; }
            case SQL_TYPE_DATE: {
                int v;
                std::memcpy(&v, var.sqldata, 4);
                checksum += QDate::fromJulianDay(v + 2400001).day();
                break;
            }
            case SQL_TYPE_TIME: {
                unsigned v;
                std::memcpy(&v, var.sqldata, 4);
                checksum += QTime::fromMSecsSinceStartOfDay(int(v / 10)).second();
                break;
            }
            case SQL_TIMESTAMP: {
                int v[2];
                std::memcpy(v, var.sqldata, 8);
                checksum += QDate::fromJulianDay(v[0] + 2400001).day() + QTime::fromMSecsSinceStartOfDay(v[1] / 10).second();
                break;
            }
            }
        }
    }
    isc_dsql_free_statement(status, &statement, DSQL_drop);
    std::free(out);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (rows)
        *rows = fetched;
    return seconds;
}
