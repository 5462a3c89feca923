/*
 * Tests creating a database together with its schema, and the cleanup when a script fails. The
 * version singleton decides which scripts run, so a test selects the class before it creates
 * anything. Results are read over short connections that close when the helper returns and so do
 * not hold the database.
 */
#include "CmLib/core/schema/OrvDBVersionCommon.h"
#include "CmLib/core/schema/OrvDBVersionCommonSingleton.h"
#include "CmLib/core/session/DatabaseCreation.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBError.h"
#include "tests/support/SessionProgram.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

QVariant selectOn(const QString &name, const QString &select)
{
    orv::IBDatabase database;
    database.setDatabaseName(name);
    database.setParams(orv::test::connectParams());
    database.open();
    return orv::test::selectValue(database, select);
}

// Only a database error counts as not opening; any other exception reaches the test.
bool opens(const QString &name)
{
    try {
        selectOn(name, QStringLiteral("select 1 from RDB$DATABASE"));
        return true;
    } catch (const orv::IBError &) {
        return false;
    }
}

TEST(DatabaseName, AServerNameComesBeforeTheFileAndNoServerLeavesTheFile)
{
    // The server is joined with a colon in front of the file, and the drive's own colon stays as
    // it is.
    EXPECT_EQ(orv::databaseNameOf(QStringLiteral("srv"), QStringLiteral("D:\\dados\\novo.gdb")), "srv:D:\\dados\\novo.gdb");
    EXPECT_EQ(orv::databaseNameOf(QString(), QStringLiteral("/dados/novo.gdb")), "/dados/novo.gdb");
}

TEST(DatabaseCreation, ANewDatabaseCarriesTheWholeSchema)
{
    orv::test::SessionProgram program;
    // The module in place has to be dropped first, so that the class set next supplies the
    // scripts: here the common series alone.
    TOrvDBVersionCommonSingleton::Reset();
    TOrvDBVersionCommonSingleton::SetVersionClass<TOrvDBVersionCommon>();
    const QString name = program.nameOf(program.filePath(QStringLiteral("novo.gdb")));
    orv::createDatabaseWithSchema(name);
    EXPECT_EQ(selectOn(name, QStringLiteral("select NUMERO from VERSAO where SCRIPT = 'COMMON.SQL'")).toString(), "1.10");
    EXPECT_EQ(selectOn(name, QStringLiteral("select MON$PAGE_SIZE from MON$DATABASE")).toInt(), 4096);
}

TEST(DatabaseCreation, ADatabaseWhoseScriptsFailIsDroppedAndItsNameStaysFree)
{
    orv::test::SessionProgram program;
    // The desktop program's own series alters the protocol-entry program's tables, which a
    // new database lacks.
    const QString name = program.nameOf(program.filePath(QStringLiteral("novo.gdb")));
    EXPECT_ANY_THROW(orv::createDatabaseWithSchema(name));
    EXPECT_FALSE(opens(name));

    // With the common series alone the same name must now work, which it could not if the failed
    // attempt had left its file behind.
    TOrvDBVersionCommonSingleton::Reset();
    TOrvDBVersionCommonSingleton::SetVersionClass<TOrvDBVersionCommon>();
    orv::createDatabaseWithSchema(name);
    EXPECT_TRUE(opens(name));
}

} // namespace
