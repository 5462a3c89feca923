#include "tests/support/TestDatabase.h"

#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBSQL.h"
#include "platform/firebird/IBTransaction.h"
#include "tests/support/TemporaryFolder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace orv::test {

namespace {

QString nameFor(const QString &path)
{
    const QString host = serverHost();
    return host.isEmpty() ? path : host + QLatin1Char(':') + path;
}

// Created on first use as a local file, so that it is the test user's to copy (the system's
// server would create it as its own user, readable by nobody else); removed when the
// program ends.
QString templatePath()
{
    static TemporaryFolder folder;
    static std::once_flag once;
    const QString path = folder.filePath(QStringLiteral("template.fdb"));
    std::call_once(once, [&] {
        IBDatabase database;
        database.setDatabaseName(path);
        database.setParams({QStringLiteral("USER 'SYSDBA'"), QStringLiteral("PASSWORD 'tulipwind'"),
                            QStringLiteral("PAGE_SIZE 8192"), QStringLiteral("DEFAULT CHARACTER SET NONE")});
        database.createDatabase();
        database.close();
    });
    return path;
}

bool serverAnswers(const QString &host)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(3050);
    const bool ok = ::inet_pton(AF_INET, host.toLatin1().constData(), &address.sin_addr) == 1
                    && ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// Against a server, every test of the program needs it: without one the program's tests
// are skipped, unless the run requires the server (scripts/test), when they fail.
class ServerEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const QString host = serverHost();
        if (host.isEmpty() || serverAnswers(host))
            return;
        if (qEnvironmentVariableIsSet("ORV_TEST_FIREBIRD_SERVER_REQUIRED")) {
            // Not FAIL(): a failed global set-up makes GoogleTest skip every test, and ctest
            // would count the program as skipped, not failed.
            std::fprintf(stderr, "no Firebird server answers on %s:3050\n", qPrintable(host));
            std::exit(1);
        }
        GTEST_SKIP() << "no Firebird server on " << host.toStdString();
    }
};

[[maybe_unused]] ::testing::Environment *const serverEnvironment =
    ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

} // namespace

QString serverHost()
{
    return qEnvironmentVariable("ORV_TEST_FIREBIRD_SERVER");
}

QStringList connectParams()
{
    return {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=tulipwind")};
}

void execute(IBDatabase &database, const QStringList &statements)
{
    IBTransaction transaction;
    transaction.setDefaultDatabase(&database);
    for (const QString &text : statements) {
        transaction.startTransaction();
        IBSQL sql;
        sql.setDatabase(&database);
        sql.setTransaction(&transaction);
        sql.setParamCheck(false);
        sql.setSql(text);
        sql.execQuery();
        transaction.commit();
    }
}

QVariant selectValue(IBDatabase &database, const QString &select)
{
    const QList<QVariantList> rows = selectRows(database, select);
    return rows.isEmpty() ? QVariant() : rows.first().value(0);
}

QList<QVariantList> selectRows(IBDatabase &database, const QString &select)
{
    IBTransaction transaction;
    transaction.setDefaultDatabase(&database);
    transaction.startTransaction();
    IBSQL sql;
    sql.setDatabase(&database);
    sql.setTransaction(&transaction);
    sql.setSql(select);
    sql.execQuery();
    QList<QVariantList> rows;
    for (; !sql.eof(); sql.next()) {
        QVariantList row;
        for (int i = 0; i < sql.fieldCount(); ++i)
            row << sql.value(i);
        rows << row;
    }
    sql.close();
    transaction.commit();
    return rows;
}

TestDatabase::TestDatabase(const TemporaryFolder &folder, const QString &fileName)
    : m_path(folder.filePath(fileName))
{
    if (!QFile::copy(templatePath(), m_path))
        throw std::runtime_error("cannot copy the template database");
    // The server's user writes the file too when the tests run against a server.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                      | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
}

QString TestDatabase::databaseName() const
{
    return nameFor(m_path);
}

std::unique_ptr<IBDatabase> TestDatabase::connect() const
{
    auto database = std::make_unique<IBDatabase>();
    database->setDatabaseName(databaseName());
    database->setParams(connectParams());
    database->open();
    return database;
}

} // namespace orv::test
