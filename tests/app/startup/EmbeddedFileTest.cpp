/*
 * Checks the carried files and how they are written to disk. The first test reads the resources of
 * the build itself. The second points the resource root at a folder of its own and then saves over
 * an existing file, to a new one, from a missing resource and onto targets that cannot take it.
 */
#include "app/startup/DeployedFiles.h"
#include "app/startup/EmbeddedFile.h"
#include "platform/fileversion/FileVersion.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray content(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Permission bits without the file type; 0 when the file cannot be examined.
unsigned mode(const QString &path)
{
    struct stat info{};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(EmbeddedFile, TheBuildCarriesTheHandheldFilesAndTheTools)
{
    const QString prc = EmbeddedFile::ResourcePath("PRCFILE", "PROTOCOLOPRC");
    // In a Palm database header the type stands at offset 60 and the creator at 64, four bytes
    // each.
    EXPECT_EQ(content(prc).mid(60, 8), "applvk37");
    for (const char *name : {"NSBRUNTIMEPRC", "NSBSYSTEMLIBPRC"})
        EXPECT_TRUE(EmbeddedFile::IsCarried(EmbeddedFile::ResourcePath("PRCFILE", name))) << name;
    EXPECT_TRUE(EmbeddedFile::IsCarried(EmbeddedFile::ResourcePath("DLLFILE", "INSTAIDEDLL")));
    // The tools carry their version stamp.
    QTemporaryDir folder;
    for (const char *name : {"TOLVEXEXE", "SKRIVOEXE"}) {
        const QString copy = folder.filePath(name);
        ASSERT_TRUE(EmbeddedFile::Save(EmbeddedFile::ResourcePath("EXEFILE", name), copy, true)) << name;
        const auto version = orv::FileVersion::read(copy);
        // Stops here when there is no stamp, since the next line dereferences the result.
        ASSERT_TRUE(version) << name;
        EXPECT_EQ(version->toString(), QString::fromUtf16(currentUpdaterVersion)) << name;
    }
    EXPECT_FALSE(EmbeddedFile::IsCarried(EmbeddedFile::ResourcePath("EXEFILE", "NOSUCHEXE")));
}

TEST(EmbeddedFile, WritesInOneStepWithTheModeOfItsKind)
{
    QTemporaryDir root, folder;
    QDir().mkpath(root.filePath("EXEFILE"));
    writeFile(root.filePath("EXEFILE/TOOL"), "new tool");
    EmbeddedFile::SetResourceRoot(root.path());
    const QString resource = EmbeddedFile::ResourcePath("EXEFILE", "TOOL");
    // The path was already resolved above, so the root can go back before anything is saved.
    EmbeddedFile::SetResourceRoot(":/");

    const QString program = folder.filePath("Tool");
    writeFile(program, "old tool, longer than the new one");
    // Writing into this read-only file would fail for an ordinary user, while replacing it needs
    // rights on the folder alone.
    QFile::setPermissions(program, QFile::ReadOwner);   // a file in the way is replaced, not rewritten
    ASSERT_TRUE(EmbeddedFile::Save(resource, program, true));
    EXPECT_EQ(content(program), "new tool");
    EXPECT_EQ(mode(program), 0755u);

    const QString data = folder.filePath("data.prc");
    ASSERT_TRUE(EmbeddedFile::Save(resource, data, false));
    EXPECT_EQ(mode(data), 0644u);

    // Nothing to write for what the build does not carry.
    EXPECT_FALSE(EmbeddedFile::Save(resource + "X", folder.filePath("other"), true));
    EXPECT_FALSE(QFile::exists(folder.filePath("other")));

    // A target that cannot take the file: an error, and no temporary file left behind.
    QDir().mkpath(folder.filePath("busy/inner"));
    // A folder with something in it cannot be replaced by a file.
    EXPECT_THROW(EmbeddedFile::Save(resource, folder.filePath("busy"), true), std::exception);
    EXPECT_THROW(EmbeddedFile::Save(resource, folder.filePath("no/such/folder/Tool"), true), std::exception);
    // Hidden entries are listed too, so a leftover temporary file with a leading dot would be
    // noticed.
    QStringList left = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, (QStringList{"Tool", "busy", "data.prc"}));
}

} // namespace
