/*
 * Tests the backup class from the parts of a database name to a file that can be restored. Naming
 * is checked without a server, with fixed times. The other tests run the service on a copied demo
 * database and on a missing one, and compare the restored copy by its version rows.
 */
#include "CmLib/core/session/DatabaseBackup.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/rtl/Exception.h"
#include "tests/support/SessionProgram.h"
#include "tests/support/TestDatabase.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace {

QStringList versions(const QString &name)
{
    orv::IBDatabase database;
    database.setDatabaseName(name);
    database.setParams(orv::test::connectParams());
    database.open();
    QStringList rows;
    for (const QVariantList &row : orv::test::selectRows(database, QStringLiteral("select SCRIPT, NUMERO from VERSAO order by ID")))
        rows << row.value(0).toString() + u' ' + row.value(1).toString();
    return rows;
}

// The text before the colon is the server and the rest is the path on it. Without a server part
// the whole name is the path.
TEST(DatabaseBackup, TheServerPartOfTheNameChoosesTheServiceManager)
{
    const orv::DatabaseBackup server(QStringLiteral("srv:/dados/orv.gdb"));
    EXPECT_EQ(server.serverName(), "srv");
    EXPECT_EQ(server.databasePath(), "/dados/orv.gdb");
    const orv::DatabaseBackup local(QStringLiteral("/dados/orv.gdb"));
    EXPECT_EQ(local.serverName(), QString());
    EXPECT_EQ(local.databasePath(), "/dados/orv.gdb");
}

TEST(DatabaseBackup, AFileNameCarriesTheSecondsAndNeverNamesAFileTwice)
{
    orv::test::TemporaryFolder folder;
    const QString database = folder.filePath(QStringLiteral("orv.gdb"));
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The moment 14:07:09 on 5 March 2024 becomes -2024-03-05-14-07-09. No file is created here,
    // so the second call gets the suffix -2 only because names already given out are remembered.
    // One second later the name is new to the process, and there the existing file forces the
    // suffix.
    const QString first = orv::DatabaseBackup::BackupFileName(database, moment);
    EXPECT_EQ(first, database + "-2024-03-05-14-07-09.gbk");
    // This process named it already.
    EXPECT_EQ(orv::DatabaseBackup::BackupFileName(database, moment), database + "-2024-03-05-14-07-09-2.gbk");
    // A file of that name exists (an earlier run's).
    QFile existing(database + "-2024-03-05-14-07-10.gbk");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    EXPECT_EQ(orv::DatabaseBackup::BackupFileName(database, moment.addSecs(1)), database + "-2024-03-05-14-07-10-2.gbk");
}

TEST(DatabaseBackup, TheBackupRestoresToTheSameDatabase)
{
    orv::test::SessionProgram program;
    const QString name = program.copyDemo();
    QStringList lines;
    // Run hands each line of the service's output to the callback and returns the name of the file
    // it wrote, which gbak then restores.
    const QString file = orv::DatabaseBackup(name).Run([&lines](const QString &line) { lines << line; });
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("orv.gdb-"))) << file.toStdString();
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("VERSAO"))) << lines.join(u'\n').toStdString();
    const QString restored = orv::test::restoreWithGbak(file, program.filePath(QStringLiteral("restored.gdb")));
    EXPECT_EQ(versions(restored), versions(name));
}

TEST(DatabaseBackup, TheServicesFailureIsRaised)
{
    orv::test::SessionProgram program;
    const QString name = program.nameOf(program.filePath(QStringLiteral("sumiu.gdb")));
    try {
        orv::DatabaseBackup(name).Run([](const QString &) {});
        // Reached only when Run returns normally. An exception of another type is not caught here
        // and fails the test as well.
        ADD_FAILURE() << "no error";
    } catch (const orv::Exception &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("sumiu.gdb"))) << e.message().toStdString();
    }
}

} // namespace
