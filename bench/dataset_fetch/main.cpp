// dataset_fetch: rows per second of four ways to read a whole table, and their ratios.
// Each way prepares the select, fetches every row and reads every column's value once, in
// the form a program of this system uses: text decoded from Windows-1252, dates as dates.
// The raw loops do only that (the classic API's fetch, and the object interface's, which our
// dataset uses); the dataset and the Qt driver hand out variants. Each way's
// time is the process's CPU time (the client's side: the engine works in the lock folder's
// server) until its statement,
// dataset or query is destroyed. The four take turns, and
// the ratios are taken within each turn (their median is the figure), so that other work on
// the machine weighs on both sides of a ratio alike.
#include "bench/common/Arguments.h"
#include "bench/common/GoalLine.h"
#include "bench/common/Median.h"
#include "bench/common/ProcessCpu.h"
#include "bench/dataset_fetch/RawFetch.h"
#include "platform/db/Field.h"
#include "platform/firebird/IBDataSet.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBSQL.h"
#include "platform/firebird/IBTransaction.h"
#include "platform/firebird/LocalServer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int rowCount = 100000;
const QString selectText = QStringLiteral("select ID, NOME, CIDADE, CODIGO, VALOR, TAXA, NASC, MOMENTO, QTD, OBS from ITEM");

void exec(orv::IBDatabase &database, const QString &text)
{
    orv::IBTransaction transaction;
    transaction.setDefaultDatabase(&database);
    transaction.startTransaction();
    orv::IBSQL sql;
    sql.setDatabase(&database);
    sql.setTransaction(&transaction);
    sql.setParamCheck(false);
    sql.setSql(text);
    sql.execQuery();
    transaction.commit();
}

void createTable(orv::IBDatabase &database)
{
    exec(database, QStringLiteral(
        "create table ITEM (ID integer not null, NOME varchar(40), CIDADE varchar(30), CODIGO char(8),"
        " VALOR numeric(15,2), TAXA double precision, NASC date, MOMENTO timestamp, QTD smallint, OBS varchar(100))"));
    exec(database, QStringLiteral(
        "execute block as declare i integer = 0; begin"
        " while (i < %1) do begin"
        "  insert into ITEM values (:i, 'Cliente número ' || :i, 'Cidade ' || mod(:i, 50), lpad(mod(:i, 9999), 8, '0'),"
        "   :i * 1.25, :i / 7.0, dateadd(mod(:i, 20000) day to date '1950-01-01'),"
        "   dateadd(:i second to timestamp '2020-01-01 08:00:00'), mod(:i, 300),"
        "   'Observação da linha ' || :i);"
        "  i = i + 1; end end").arg(rowCount));
}

// One of the raw loops (RawFetch or RawFetchMessages), in the process's CPU time.
using RawLoop = double (*)(orv::IBDatabase &, orv::IBTransaction &, const QString &, long long &, int *);

double rawLoop(RawLoop loop, const char *name, orv::IBDatabase &database, orv::IBTransaction &transaction,
               long long &checksum)
{
    int rows = 0;
    const double start = processCpuSeconds();
    loop(database, transaction, selectText, checksum, &rows);
    const double seconds = processCpuSeconds() - start;
    if (rows != rowCount)
        std::fprintf(stderr, "%s read %d rows\n", name, rows);
    return seconds;
}

double ourDataSet(orv::IBDatabase &database, orv::IBTransaction &transaction, long long &checksum)
{
    const double start = processCpuSeconds();
    int count = 0;
    {
        orv::IBDataSet data;
        data.setDatabase(&database);
        data.setTransaction(&transaction);
        data.setSelectSQL(selectText);
        data.open();
        const int fields = data.fieldCount();
        std::vector<orv::Field *> columns;
        for (int i = 0; i < fields; ++i)
            columns.push_back(data.field(i));
        for (; !data.eof(); data.next())
            for (orv::Field *field : columns)
                checksum += field->value().isNull() ? 0 : 1;
        count = data.recordCount();
    }
    const double seconds = processCpuSeconds() - start;
    if (count != rowCount)
        std::fprintf(stderr, "dataset read %d rows\n", count);
    return seconds;
}

double qtDriver(const QString &path, long long &checksum)
{
    double seconds = 0;
    {
        // The file is the lock folder's server's, as for our own layer.
        const orv::LocalServer::Address server = orv::LocalServer::address();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("bench"));
        db.setDatabaseName(orv::LocalServer::remoteName(server, path));
        db.setUserName(QString::fromLatin1(orv::LocalServerFolder::administrator()));
        db.setPassword(QString::fromLatin1(server.password));
        if (!db.open()) {
            std::fprintf(stderr, "QIBASE: %s\n", qPrintable(db.lastError().text()));
            return 0;
        }
        const double start = processCpuSeconds();
        int rows = 0;
        {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            query.exec(selectText);
            while (query.next()) {
                ++rows;
                for (int i = 0; i < 10; ++i)
                    checksum += query.value(i).isNull() ? 0 : 1;
            }
        }
        seconds = processCpuSeconds() - start;
        if (rows != rowCount)
            std::fprintf(stderr, "QIBASE read %d rows\n", rows);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return seconds;
}


} // namespace

int main(int argc, char **argv)
{
    // dataset_fetch [turns]: nine by default; one is enough under callgrind.
    const Arguments arguments(argc, argv,
                              "dataset_fetch [turns]\n"
                              "  turns  how many times the four ways each read the 100,000 rows, at least 1; 9 when\n"
                              "         not given (one is enough under callgrind)",
                              1);
    const int runs = arguments.number(0, 9, 1);
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.fdb"));
    orv::IBDatabase database;
    database.setDatabaseName(path);
    database.setParams({QStringLiteral("USER 'SYSDBA'"), QStringLiteral("PASSWORD 'tulipwind'"),
                        QStringLiteral("PAGE_SIZE 8192"), QStringLiteral("DEFAULT CHARACTER SET NONE")});
    database.createDatabase();
    createTable(database);
    database.close();
    database.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=tulipwind")});
    database.open();
    orv::IBTransaction transaction;
    transaction.setDefaultDatabase(&database);
    transaction.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    transaction.startTransaction();

    long long checksum = 0;
    std::vector<double> raw, messages, ours, qt, vsRaw, vsMessages, vsQt;
    for (int i = 0; i < runs; ++i) {
        raw.push_back(rawLoop(&RawFetch, "raw loop", database, transaction, checksum));
        messages.push_back(rawLoop(&RawFetchMessages, "raw loop on messages", database, transaction, checksum));
        ours.push_back(ourDataSet(database, transaction, checksum));
        qt.push_back(qtDriver(path, checksum));
        vsRaw.push_back(raw.back() / ours.back());
        vsMessages.push_back(messages.back() / ours.back());
        vsQt.push_back(qt.back() / ours.back());
    }
    const auto rate = [&](const std::vector<double> &seconds) { return rowCount / median(seconds); };
    std::printf("rows: %d, columns: 10, CPU time, median of %d turns (checksum %lld)\n", rowCount, runs, checksum);
    std::printf("%-28s %12.0f rows/s\n", "raw isc_dsql_fetch loop", rate(raw));
    std::printf("%-28s %12.0f rows/s\n", "raw loop, object interface", rate(messages));
    std::printf("%-28s %12.0f rows/s\n", "our dataset", rate(ours));
    std::printf("%-28s %12.0f rows/s\n", "Qt QIBASE driver", rate(qt));
    std::printf("dataset / raw loop, each turn:");
    for (double r : vsRaw)
        std::printf(" %.2f", r);
    std::printf("\ndataset / raw loop on messages, each turn (information):");
    for (double r : vsMessages)
        std::printf(" %.2f", r);
    std::printf("\ndataset / QIBASE, each turn:  ");
    for (double r : vsQt)
        std::printf(" %.2f", r);
    std::printf("\n");
    printGoal(QStringLiteral("dataset-vs-raw"), QString::number(median(vsRaw), 'f', 2), QStringLiteral(">= 0.9"),
              median(vsRaw) >= 0.9);
    printGoal(QStringLiteral("dataset-vs-qibase"), QString::number(median(vsQt), 'f', 2), QStringLiteral(">= 1.5"),
              median(vsQt) >= 1.5);
    return 0;
}
