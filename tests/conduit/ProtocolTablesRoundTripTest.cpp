// A protocol round trip over the stand-ins, as the sync will run it: the desktop writes
// PROTOCOLO, the courier signs one record on the handheld, the desktop copies the table
// into a PDB file, Skrivo turns the signature into a bitmap, and the table is emptied.

#include "components/pfg/VodaFields.h"
#include "components/pfg/VodaRemoteTable.h"
#include "conduit/ProtocolDatabases.h"
#include "tests/components/pfg/QtPrint.h"
#include "tests/components/pfg/ZazaDesktopFixture.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

int runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(orv::test::programFolder() + u'/' + program, arguments);
    if (!process.waitForFinished(30000))
        return -1;
    return process.exitCode();
}

} // namespace

TEST(ProtocolTablesRoundTrip, SignedProtocolComesBackAsABitmap)
{
    using namespace orv::protocol;
    orv::test::removeHandheldDb(QStringLiteral("PROTOCOLO"));
    TpfgVodaRemoteTable table;
    setUpProtocolo(table);
    table.CreateTable();
    for (const char *id : {"12", "25", "30"}) {
        table.Append();
        (*table.Fields())[ProtocoloId]->SetAsString(QString::fromLatin1(id));
        (*table.Fields())[Assinado]->SetAsString(assinadoText(false));
        table.Post();
    }
    table.Close();

    ASSERT_EQ(runProgram(QStringLiteral("handheld"),
                         {"sign", "Carlos", "PROTOCOLO", "25", "03/04/2026", "09:15:00", "5,5 150,75"}), 0);

    QTemporaryDir work;
    table.Open();
    int signedCount = 0;
    QStringList dates;
    for (table.First(); !table.Eof(); table.Next()) {
        if (table.FieldByName(QStringLiteral("ASSINADO"))->AsString().startsWith(u'S')) {
            ++signedCount;
            dates << table.FieldByName(QStringLiteral("ASSINATURA_DATA"))->AsString();
        }
    }
    EXPECT_EQ(signedCount, 1);
    EXPECT_EQ(dates, QStringList{"03/04/2026"});
    const QString pdb = work.path() + QStringLiteral("/007.pdb");
    table.SaveToPDB(pdb);

    ASSERT_EQ(runProgram(QStringLiteral("Skrivo"),
                         {pdb, "/k", "String", "/o", work.path() + QStringLiteral("/[rrn9].bmp")}), 0);
    EXPECT_EQ(QDir(work.path()).entryList({"*.bmp"}), QStringList{"000000002.bmp"});

    table.EmptyTable();
    table.Close();
    EXPECT_TRUE(orv::test::handheldRecords(QStringLiteral("PROTOCOLO")).isEmpty());
}
