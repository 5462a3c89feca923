#include "auto/ProgramFileReplacement.h"
#include "tests/auto/AutoTestSupport.h"

#include "platform/fileversion/FileVersion.h"
#include "platform/rtl/Exception.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace {

class ProgramFileReplacementTest : public ::testing::Test
{
protected:
    // Can be called again within a test: copyProgram removes the earlier destination and WriteOnly
    // truncates the earlier download. The packed bytes are complete on disk once udt closes at the
    // end of the function.
    void SetUp() override
    {
        ASSERT_TRUE(autotest::copyProgram(oldProgram, destination));
        QFile udt(source);
        ASSERT_TRUE(udt.open(QIODevice::WriteOnly));
        udt.write(autotest::gzip(autotest::readFile(newProgram)));
    }

    QString version(const QString &file) const
    {
        const auto v = orv::FileVersion::read(file);
        return v ? v->toString() : QStringLiteral("none");
    }

    // Folders are listed too, so a ".bak" that is a folder would show as well.
    QStringList folderFiles() const { return QDir(sandbox.folder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

    // Must stay the first member: destination and source are initialised from it, in the order of
    // declaration.
    autotest::Sandbox sandbox;
    const QString oldProgram = autotest::servedProgram(QStringLiteral("1.0.0.1"), QStringLiteral("Zaza"));
    const QString newProgram = autotest::servedProgram(QStringLiteral("1.0.0.2"), QStringLiteral("Zaza"));
    const QString destination = sandbox.path(QStringLiteral("Zaza"));
    const QString source = sandbox.stateFolder() + u"/Zaza.udt";
};

} // namespace

TEST_F(ProgramFileReplacementTest, NewFileTakesThePlaceWithTheOldPermissions)
{
    ASSERT_TRUE(QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                       | QFile::ReadGroup | QFile::ExeGroup));   // 0750
    // A ".bak" left by an earlier run goes first.
    QFile stale(destination + u".bak");
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("velho");
    stale.close();

    ProgramFileReplacement r(source, destination, QStringLiteral("1.0.0.2"));
    r.unpack();
    EXPECT_EQ(version(destination), u"1.0.0.1");   // nothing touched yet
    // The download is used up by unpack, so another attempt needs a new one.
    EXPECT_FALSE(QFile::exists(source));
    r.swap();
    r.verify();
    EXPECT_EQ(version(destination + u".bak"), u"1.0.0.1");
    r.finish();

    EXPECT_EQ(autotest::readFile(destination), autotest::readFile(newProgram));
    // On Unix Qt also reports the current user's rights in the User bits; they are masked out to
    // compare the owner, group and other bits alone.
    EXPECT_EQ(QFile::permissions(destination) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    // finish has removed the ".bak" that swap made.
    EXPECT_EQ(folderFiles(), QStringList{QStringLiteral("Zaza")});
}

TEST_F(ProgramFileReplacementTest, WrongVersionRollsTheOldFileBack)
{
    const struct { const char *offered; } cases[] = {{"1.0.0.3"}, {"1.0.0.02"}, {"1.0.2"}};
    for (const auto &c : cases) {
        // The framework has run this once already; later rounds need it because unpack took the
        // download away.
        SetUp();
        ProgramFileReplacement r(source, destination, QString::fromLatin1(c.offered));
        r.unpack();
        r.swap();
        try {
            r.verify();
            // Reached when verify accepts a version it should have refused.
            ADD_FAILURE() << c.offered;
        } catch (const orv::Exception &e) {
            EXPECT_EQ(e.message(), u"Não foi possível atualizar.");
        }
        r.rollback();
        EXPECT_EQ(autotest::readFile(destination), autotest::readFile(oldProgram)) << c.offered;
        EXPECT_TRUE(QFileInfo(destination).isExecutable());
        EXPECT_EQ(folderFiles(), QStringList{QStringLiteral("Zaza")}) << c.offered;
    }
}

TEST_F(ProgramFileReplacementTest, CorruptDownloadAndABackupThatCannotGoLeaveTheOldFile)
{
    {
        QFile udt(source);
        ASSERT_TRUE(udt.open(QIODevice::WriteOnly));
        QByteArray packed = autotest::gzip(autotest::readFile(newProgram));
        // One flipped byte in the middle damages the packed data, so the failure comes in unpack,
        // before any swap. rollback must be callable even then, with no backup made.
        packed[packed.size() / 2] = static_cast<char>(packed[packed.size() / 2] ^ 0xFF);
        udt.write(packed);
    }
    {
        ProgramFileReplacement r(source, destination, QStringLiteral("1.0.0.2"));
        EXPECT_THROW(r.unpack(), orv::Exception);
        r.rollback();
    }
    EXPECT_EQ(autotest::readFile(destination), autotest::readFile(oldProgram));
    EXPECT_EQ(folderFiles(), QStringList{QStringLiteral("Zaza")});   // no half-unpacked file left

    // A ".bak" that cannot be removed (here a folder with something in it): the old file
    // stays where it is, and the stale copy is not "restored" over it.
    SetUp();
    ASSERT_TRUE(QDir().mkpath(destination + u".bak/x"));
    {
        ProgramFileReplacement r(source, destination, QStringLiteral("1.0.0.2"));
        r.unpack();
        EXPECT_THROW(r.swap(), orv::Exception);
        // Here swap failed before the old file was moved, so rollback has to leave alone a ".bak"
        // that this replacement did not make.
        r.rollback();
    }
    EXPECT_EQ(autotest::readFile(destination), autotest::readFile(oldProgram));
    EXPECT_TRUE(QFileInfo(destination + u".bak").isDir());
}
