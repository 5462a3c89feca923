// dataset_fetch: rows per second of three ways to read a whole table, and their ratios.
// Each way prepares the select, fetches every row and reads every column's value once, in
// the form a program of this system uses: text decoded from Windows-1252, dates as dates.
// The raw loop does only that; the dataset and the Qt driver hand out variants.
#include "Field.h"
#include "IBDataSet.h"
#include "IBDatabase.h"
#include "IBSQL.h"
#include "IBTransaction.h"
#include "RawFetch.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <cstdio>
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

double rawLoop(orv::IBDatabase &database, orv::IBTransaction &transaction, long long &checksum)
{
    int rows = 0;
    const double seconds = RawFetch(database, transaction, selectText, checksum, &rows);
    if (rows != rowCount)
        std::fprintf(stderr, "raw loop read %d rows\n", rows);
    return seconds;
}

double ourDataSet(orv::IBDatabase &database, orv::IBTransaction &transaction, long long &checksum)
{
    orv::IBDataSet data;
    data.setDatabase(&database);
    data.setTransaction(&transaction);
    data.setSelectSQL(selectText);
    QElapsedTimer timer;
    timer.start();
    data.open();
    const int fields = data.fieldCount();
    std::vector<orv::Field *> columns;
    for (int i = 0; i < fields; ++i)
        columns.push_back(data.field(i));
    for (; !data.eof(); data.next())
        for (orv::Field *field : columns)
            checksum += field->value().isNull() ? 0 : 1;
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (data.recordCount() != rowCount)
        std::fprintf(stderr, "dataset read %d rows\n", data.recordCount());
    return seconds;
}

double qtDriver(const QString &path, long long &checksum)
{
    double seconds = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("bench"));
        db.setDatabaseName(path);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setPassword(QStringLiteral("tulipwind"));
        if (!db.open()) {
            std::fprintf(stderr, "QIBASE: %s\n", qPrintable(db.lastError().text()));
            return 0;
        }
        QSqlQuery query(db);
        query.setForwardOnly(true);
        QElapsedTimer timer;
        timer.start();
        query.exec(selectText);
        int rows = 0;
        while (query.next()) {
            ++rows;
            for (int i = 0; i < 10; ++i)
                checksum += query.value(i).isNull() ? 0 : 1;
        }
        seconds = timer.nsecsElapsed() / 1e9;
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
    const int runs = 9;
    // The ways take turns, and each keeps its best run, so that other work on the machine
    // weighs on all three alike.
    double raw = 1e9, ours = 1e9, qt = 1e9;
    for (int i = 0; i < runs; ++i) {
        raw = std::min(raw, rawLoop(database, transaction, checksum));
        ours = std::min(ours, ourDataSet(database, transaction, checksum));
        qt = std::min(qt, qtDriver(path, checksum));
    }

    auto rate = [](double seconds) { return seconds > 0 ? rowCount / seconds : 0.0; };
    std::printf("rows: %d, columns: 10, best of %d runs (checksum %lld)\n", rowCount, runs, checksum);
    std::printf("%-28s %12.0f rows/s\n", "raw isc_dsql_fetch loop", rate(raw));
    std::printf("%-28s %12.0f rows/s\n", "our dataset", rate(ours));
    std::printf("%-28s %12.0f rows/s\n", "Qt QIBASE driver", rate(qt));
    std::printf("dataset / raw loop: %.2f\n", rate(ours) / rate(raw));
    std::printf("dataset / QIBASE:   %.2f\n", rate(qt) > 0 ? rate(ours) / rate(qt) : 0.0);
    return 0;
}
