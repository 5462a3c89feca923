// Skrivo run on a protocol database copy: one monochrome bitmap per signed record, named by
// the record's position.

#include "platform/zaza-desktop/common/HandheldDatabase.h"
#include "tests/platform/zaza-desktop/ZazaSandbox.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QtEndian>
#include <QtGui/QImage>

#include <gtest/gtest.h>

using orv::test::ZazaSandbox;

namespace {

// Builds one record as 13 texts, each ended by a NUL, with the strokes last. Empty fields keep
// their NUL, since a field is found by counting them.
QByteArray protocol(const char *id, const char *strokes)
{
    const QStringList fields = {id, "", "Nome", "", "", "", "", "", "()", "SN", "01/02/2026", "10:00:00", strokes};
    QByteArray data;
    for (const QString &f : fields)
        data += f.toLatin1() + '\0';
    return data;
}

} // namespace

TEST(Skrivo, OneBitmapPerSignedRecord)
{
    ZazaSandbox sandbox;
    orv::zaza::HandheldDatabase db;
    db.name = "PROTOCOLO";
    // Strokes are points "x,y" joined by spaces, with a semicolon between strokes. The second
    // record has none and counts as unsigned.
    db.records = {{0, 1, protocol("30", "10,10 150,70")},
                  {0, 2, protocol("31", "")},
                  {0, 3, protocol("32", "80,5 80,75;0,40 159,40")}};
    const QString pdb = sandbox.work() + QStringLiteral("/007.pdb");
    ASSERT_TRUE(db.save(pdb));

    const QString pattern = sandbox.work() + QStringLiteral("/[rrn9].bmp");
    const auto run = sandbox.run(QStringLiteral("Skrivo"), {pdb, "/k", "String", "/o", pattern});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The number is the record's position in the database, counted from 1 and padded to nine
    // digits. The skipped second record leaves a gap, so the third is still 000000003.
    EXPECT_EQ(QDir(sandbox.work()).entryList({"*.bmp"}), (QStringList{"000000001.bmp", "000000003.bmp"}));

    const QString third = sandbox.work() + QStringLiteral("/000000003.bmp");
    QFile file(third);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    // Offset 28 of a BMP file holds its bits per pixel as a 16-bit little-endian number. It is
    // read from the raw bytes because QImage may convert the format on loading.
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 1);   // one bit per pixel
    const QImage image(third);
    EXPECT_EQ(image.size(), QSize(160, 80));
    // One stroke runs down x = 80 from y = 5 to 75, the other along y = 40 from x = 0 to 159, so
    // both pass through (80,40). The point (10,70) below lies on neither.
    EXPECT_EQ(QColor(image.pixel(80, 40)), QColor(Qt::black));       // where the strokes cross
    EXPECT_EQ(QColor(image.pixel(10, 70)), QColor(Qt::white));
}

TEST(Skrivo, TakesABackslashAsAFolderSeparator)
{
    ZazaSandbox sandbox;
    orv::zaza::HandheldDatabase db;
    db.name = "PROTOCOLO";
    db.records = {{0, 1, protocol("30", "10,10 150,70")}};
    ASSERT_TRUE(QDir().mkpath(sandbox.work() + QStringLiteral("/w2/sub")));
    ASSERT_TRUE(db.save(sandbox.work() + QStringLiteral("/w2/007.pdb")));

    // The sandbox part of the path keeps its forward slashes, so the program receives both kinds
    // of separator in one argument, for the input as well as the output.
    const QString windows = sandbox.work() + QStringLiteral("\\w2\\");
    const auto run = sandbox.run(QStringLiteral("Skrivo"), {windows + QStringLiteral("007.pdb"), "/k", "String", "/o",
                                                           windows + QStringLiteral("sub\\[rrn9].bmp")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QDir(sandbox.work() + QStringLiteral("/w2/sub")).entryList(QDir::Files), QStringList{"000000001.bmp"});
    EXPECT_EQ(QDir(sandbox.work()).entryList(QDir::Files), QStringList());
}

TEST(Skrivo, RefusesWhatItCannotUse)
{
    ZazaSandbox sandbox;
    const QString pattern = sandbox.work() + QStringLiteral("/[rrn9].bmp");
    // Refusals are told by exit code 1: here a database that does not exist, then a kind other
    // than String, then a command line without its options.
    EXPECT_EQ(sandbox.run(QStringLiteral("Skrivo"), {"missing.pdb", "/k", "String", "/o", pattern}).exitCode, 1);
    EXPECT_EQ(sandbox.run(QStringLiteral("Skrivo"), {"x.pdb", "/k", "Ink", "/o", pattern}).exitCode, 1);
    EXPECT_EQ(sandbox.run(QStringLiteral("Skrivo"), {"x.pdb"}).exitCode, 1);
}
