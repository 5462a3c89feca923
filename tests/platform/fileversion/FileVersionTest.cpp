/*
 * Checks how a version stamp is read from files: stamped binaries answer four numbers, and the
 * rest answer nothing. The stamped and plain binaries come in as paths set by the build, while the
 * damaged or foreign files are written into a temporary folder that goes away with the test.
 */
#include "platform/fileversion/FileVersion.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The file object closes on return, so the bytes are written out before the caller reads the path.
QString copyWith(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// A file that cannot be opened gives an empty array.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(FileVersion, ReadsTheStampOfALibraryAndAProgram)
{
    const auto library = orv::FileVersion::read(QStringLiteral(STAMPED_LIBRARY));
    ASSERT_TRUE(library);
    EXPECT_EQ(library->toString(), QStringLiteral("2.3.40.65535"));

    const auto program = orv::FileVersion::read(QStringLiteral(STAMPED_PROGRAM));
    ASSERT_TRUE(program);
    EXPECT_EQ(program->toString(), QStringLiteral("7.1.0.0"));     // missing parts are zero
}

TEST(FileVersion, FilesWithoutAStampHaveNoVersion)
{
    QTemporaryDir dir;
    EXPECT_FALSE(orv::FileVersion::read(QStringLiteral(PLAIN_LIBRARY)));
    EXPECT_FALSE(orv::FileVersion::read(dir.filePath(QStringLiteral("missing.so"))));
    EXPECT_FALSE(orv::FileVersion::read(copyWith(dir, QStringLiteral("notes.txt"), "ORVFVER1 not an ELF file")));
    EXPECT_FALSE(orv::FileVersion::read(copyWith(dir, QStringLiteral("empty"), QByteArray())));
}

TEST(FileVersion, TheMagicTextOutsideTheSectionDoesNotCount)
{
    // An unstamped binary carrying the magic bytes in its data, and a stamped one whose
    // section table was cut off: neither may answer a version.
    QTemporaryDir dir;
    QByteArray plain = contents(QStringLiteral(PLAIN_LIBRARY));
    // The length is given because the text holds zero bytes: taken as a C string it would end
    // after 9 bytes instead of 16.
    plain.append(QByteArray("ORVFVER1\x01\x00\x02\x00\x03\x00\x04\x00", 16));
    EXPECT_FALSE(orv::FileVersion::read(copyWith(dir, QStringLiteral("fake.so"), plain)));

    const QByteArray stamped = contents(QStringLiteral(STAMPED_LIBRARY));
    // Over 1024 bytes, both cuts below really shorten the file: half is at least 512, and 64 is
    // far less.
    ASSERT_GT(stamped.size(), 1024);
    EXPECT_FALSE(orv::FileVersion::read(copyWith(dir, QStringLiteral("cut.so"), stamped.left(stamped.size() / 2))));
    EXPECT_FALSE(orv::FileVersion::read(copyWith(dir, QStringLiteral("header.so"), stamped.left(64))));
}
