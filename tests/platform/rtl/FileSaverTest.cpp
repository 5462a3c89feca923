/*
 * Checks that a save puts the whole new file in place or leaves things as they were, and that a
 * failure gives its reason in Portuguese. The tests save through saveFile, or through FileSaver's
 * open, write and commit, inside a temporary folder of their own. They then read the target and
 * list the folder to see that nothing else stayed behind. FolderSync comes in where several saves
 * share one sync.
 */
#include "platform/rtl/FileSaver.h"
#include "platform/rtl/FolderSync.h"
#include "platform/rtl/SaveFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

const QString diskFull = QStringLiteral("Não há espaço suficiente no disco.");

class FileSaverTest : public testing::Test
{
protected:
    QString path(const QString &name = QStringLiteral("arquivo.dat")) const { return dir.filePath(name); }

    // A file that cannot be opened reads as a marker text, so a missing file is not mistaken for
    // an empty one.
    QByteArray read(const QString &name = QStringLiteral("arquivo.dat")) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(não existe)");
    }

    // Writes with plain QFile, so the earlier file does not depend on the code under test. It
    // returns void because the ASSERT macros need that.
    void write(const QByteArray &bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Hidden files count too, as a leftover temporary file may have such a name. Folders are left
    // out, and QDir sorts by name, which the comparison of several files relies on.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
};

// Bytes that tell their places apart.
QByteArray content(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The pattern repeats after 23 bytes, which divides no power of two, so a block shifted by
    // 4096 or 65536 bytes would not match.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 23);
    return bytes;
}

TEST_F(FileSaverTest, ADiskThatFillsLeavesTheOldFileOrNoneAndSaysSo)
{
    // The size of the file against the room left: cut at once, cut in the last bytes (held
    // back until the commit), and a file too large for what is held back at all.
    const struct
    {
        qsizetype size;
        rlim_t room;
        bool earlierFile;
    } cases[] = {
        {1000, 10, true},          {1000, 10, false},         {1000, 999, true},
        {300000, 1000, true},      {300000, 299990, false},   {300000, 65536, true},
    };
    for (const auto &c : cases) {
        // Rows must not inherit a file from the one before; the earlier file is written before the
        // limit is set.
        QFile::remove(path());
        if (c.earlierFile)
            write("antes");
        QString reason;
        {
            // The block keeps the limit to the save alone. With 300000 bytes and room for 299990,
            // just the last 10 do not fit, and the save must still fail.
            const orv::test::FileSizeLimit full(c.room);
            EXPECT_FALSE(orv::saveFile(path(), content(c.size), &reason)) << c.size << " in " << c.room;
        }
        EXPECT_EQ(reason, diskFull) << c.size << " in " << c.room;
        EXPECT_EQ(read(), c.earlierFile ? QByteArray("antes") : QByteArray("(não existe)")) << c.size << " in " << c.room;
        EXPECT_EQ(files(), c.earlierFile ? QStringList{"arquivo.dat"} : QStringList{}) << "no temporary file left";
    }
}

TEST_F(FileSaverTest, WhatIsWrittenInPiecesArrivesWholeAndInOrder)
{
    // Pieces smaller and larger than what is held back, one of them crossing its end.
    const QByteArray all = content(400000);
    orv::FileSaver file(path());
    ASSERT_TRUE(file.open());
    qsizetype at = 0;
    // These pieces add up to 299648 bytes, so the write after the loop brings the remaining 100352
    // in one go.
    for (const qsizetype piece : {1, 7, 4096, 60000, 70000, 3, 65536, 100000, 5}) {
        ASSERT_EQ(file.write(all.mid(at, piece)), piece);
        at += piece;
    }
    ASSERT_EQ(file.write(all.mid(at)), all.size() - at);
    EXPECT_EQ(read(), "(não existe)");   // not before the commit
    ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
    EXPECT_EQ(read(), all);
    EXPECT_EQ(files(), QStringList{"arquivo.dat"});
}

TEST_F(FileSaverTest, AFileThatCannotBeWrittenSaysWhyInPortuguese)
{
    // The two rows fail for different reasons: the folder "falta" does not exist, while "pasta"
    // exists but is a folder and cannot be replaced by a file.
    QDir(dir.path()).mkdir(QStringLiteral("pasta"));
    const struct
    {
        QString name;
        QString reason;
    } cases[] = {
        {QStringLiteral("falta/arquivo.dat"), QStringLiteral("O sistema não pode encontrar o caminho especificado.")},
        {QStringLiteral("pasta"), QStringLiteral("Acesso negado.")},
    };
    for (const auto &c : cases) {
        QString reason;
        EXPECT_FALSE(orv::saveFile(path(c.name), "x", &reason)) << c.name.toStdString();
        EXPECT_EQ(reason, c.reason) << c.name.toStdString();
    }
    // The refused save must leave the folder standing. As files() skips folders, an empty list
    // means no temporary file remained.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("pasta"))).isDir());
    EXPECT_EQ(files(), QStringList{});
}

TEST_F(FileSaverTest, AReplacedFileKeepsItsAccessRights)
{
    write("antes");
    // Read for the group and nothing for others is 0640, which differs both from an owner-only
    // temporary file and from the common 0644.
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(orv::saveFile(path(), "depois"));
    EXPECT_EQ(read(), "depois");
    // Owner, group and others; the flags of the user who asks are left out.
    EXPECT_EQ(QFile::permissions(path()).toInt() & 0x7077, (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup).toInt());
}

TEST_F(FileSaverTest, AnUncommittedSaveLeavesNothing)
{
    write("antes");
    {
        // The saver goes out of scope without a commit, so the 200000 bytes must be dropped and
        // the old content kept.
        orv::FileSaver file(path());
        ASSERT_TRUE(file.open());
        file.write(content(200000));
    }
    EXPECT_EQ(read(), "antes");
    EXPECT_EQ(files(), QStringList{"arquivo.dat"});
}

// Many files saved at once and made durable together: each is whole and named at its commit,
// a full disk still refuses it, and the folder's sync says why it fails.
TEST_F(FileSaverTest, FilesSyncedTogetherAreWholeAtTheirCommit)
{
    // One sync after all the saves stands in for a sync per file.
    orv::FolderSync together(dir.path());
    const auto save = [&](const QString &name, const QByteArray &bytes, QString *reason = nullptr) {
        orv::FileSaver file(path(name));
        file.leaveSyncToCaller();
        // The chain stops at the first failure, so commit is reached only when all the bytes were
        // taken. A saver that failed earlier ends uncommitted.
        const bool saved = file.open() && file.write(bytes) == bytes.size() && file.commit();
        // The reason has to be copied here, before the saver is destroyed on return.
        if (reason)
            *reason = file.errorString();
        return saved;
    };
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(save(QStringLiteral("%1.dat").arg(i), content(1000 + i)));
    QString reason;
    {
        const orv::test::FileSizeLimit full(500);
        EXPECT_FALSE(save(QStringLiteral("cheio.dat"), content(1000), &reason));
    }
    EXPECT_EQ(reason, diskFull);
    EXPECT_TRUE(together.sync()) << together.errorString().toStdString();
    EXPECT_EQ(files(), (QStringList{"0.dat", "1.dat", "2.dat", "3.dat", "4.dat"}));
    EXPECT_EQ(read(QStringLiteral("4.dat")), content(1004));

    // The missing folder is reported by sync(), with the reason in errorString().
    orv::FolderSync missing(path(QStringLiteral("falta")));
    EXPECT_FALSE(missing.sync());
    EXPECT_EQ(missing.errorString(), QStringLiteral("O sistema não pode encontrar o caminho especificado."));
}

} // namespace
