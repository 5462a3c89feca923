/*
 * Exercises orv::Registry, a key and value store in the manner of the Windows registry, kept in a
 * text file laid out like a registry export. The tests go in both directions: a file written by
 * hand is read through the class, and what the class writes is compared with the file's bytes.
 * Others cover paths, deletion, error messages and the choice of file. The last ones let threads
 * and then separate programs write to one file at once, where the file is all they share.
 */
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryException.h"
#include "tests/support/FileSizeLimit.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using orv::Registry;

namespace {

// gtest builds a new fixture for each test, so each starts with an empty directory and no store,
// and the directory goes with the fixture.
class RegistryTest : public ::testing::Test
{
protected:
    // The folder "sub" does not exist at first. Tests that skip writeFile() therefore also need
    // Registry to create the folder on its first write.
    QString file() const { return dir.filePath(QStringLiteral("sub/registry.ini")); }

    // A failed ASSERT here leaves only this helper; the calling test goes on, and fails at its own
    // checks.
    void writeFile(const QByteArray &text) const
    {
        QDir().mkpath(dir.filePath(QStringLiteral("sub")));
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // A file that cannot be opened reads as empty, the same as an empty store.
    QByteArray readFile() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

// Turns a thrown RegistryException into its message, so a test can compare the text. A call that
// does not throw gives a marker that matches no expected message, and other exception types pass
// through.
QString messageOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const orv::RegistryException &e) {
        return e.message();
    }
    return QStringLiteral("<no exception>");
}

} // namespace

TEST_F(RegistryTest, ReadsAHandWrittenFileWithoutRegardToCase)
{
    writeFile("[HKEY_CURRENT_USER\\Software\\OrvSolutions\\Servers]\n"
              "\"DIVA_RAR_UVOR\"=\"C:\\\\Orv\\\\Zaza\\\\\"\n"
              "\"Quote\"=\"say \\\"hi\\\"\\r\\nbye\"\n"
              "@=\"default\"\n"
              "\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION]\n"
              "\"Zaza\"=dword:00002af8\n"
              "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Internet Explorer]\n"
              "\"svcVersion\"=\"11.0.9600\"\n");

    Registry reg(Registry::RootKey::CurrentUser, file());
    ASSERT_TRUE(reg.openKey(QStringLiteral("\\software\\orvsolutions\\SERVERS"), false));
    EXPECT_EQ(reg.readString(QStringLiteral("diva_rar_uvor")), QStringLiteral("C:\\Orv\\Zaza\\"));
    EXPECT_EQ(reg.readString(QStringLiteral("Quote")), QStringLiteral("say \"hi\"\r\nbye"));
    // The empty name stands for the key's default value, written as @ in the file.
    EXPECT_EQ(reg.readString(QString()), QStringLiteral("default"));

    ASSERT_TRUE(reg.openKeyReadOnly(QStringLiteral(
        "\\Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION")));
    // The file holds the number as eight hexadecimal digits: 0x2af8 is 8192 + 2560 + 240 + 8 =
    // 11000.
    EXPECT_EQ(reg.readInteger(QStringLiteral("zaza")), 11000);
    EXPECT_EQ(reg.dataType(QStringLiteral("Zaza")), Registry::DataType::Integer);

    // The two roots are apart.
    EXPECT_FALSE(reg.keyExists(QStringLiteral("\\Software\\Microsoft\\Internet Explorer\\svcVersion")));
    // The same path is opened again after the switch, since the key opened before belongs to the
    // other root.
    reg.setRootKey(Registry::RootKey::LocalMachine);
    ASSERT_TRUE(reg.openKeyReadOnly(QStringLiteral("\\Software\\Microsoft\\Internet Explorer")));
    EXPECT_EQ(reg.readString(QStringLiteral("SVCVERSION")), QStringLiteral("11.0.9600"));
}

TEST_F(RegistryTest, WritesTheLayoutOfARegistryExport)
{
    Registry reg(Registry::RootKey::CurrentUser, file());
    ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\OrvSolutions\\Servers"), true));
    reg.writeString(QStringLiteral("DIVA_RAR_UVOR"), QStringLiteral("/opt/zaza/"));
    reg.writeString(QStringLiteral("REMEMBER"), QStringLiteral("True"));
    reg.writeString(QStringLiteral("remember"), QStringLiteral("False"));   // same value, first spelling kept
    reg.writeString(QStringLiteral("Odd"), QStringLiteral("a\\b\"c\nd"));
    ASSERT_TRUE(reg.openKey(QStringLiteral("\\SOFTWARE\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION"), true));
    reg.writeInteger(QStringLiteral("Zaza"), 11000);
    // Negative numbers are stored as 32-bit two's complement, so -1 becomes ffffffff and must come
    // back as -1 below.
    reg.writeInteger(QStringLiteral("Minus"), -1);

    // Compared while reg is still open: each write has to be in the file by the time it returns,
    // with no close or flush. Keys and values stand in the order they were first written.
    EXPECT_EQ(readFile().toStdString(),
              std::string("[HKEY_CURRENT_USER\\Software\\OrvSolutions\\Servers]\n"
                         "\"DIVA_RAR_UVOR\"=\"/opt/zaza/\"\n"
                         "\"REMEMBER\"=\"False\"\n"
                         "\"Odd\"=\"a\\\\b\\\"c\\nd\"\n"
                         "\n"
                         // an existing parent keeps its spelling
                         "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION]\n"
                         "\"Zaza\"=dword:00002af8\n"
                         "\"Minus\"=dword:ffffffff\n"));

    // A second object has to find everything through the file name alone, which checks that the
    // escapes written above can be read back.
    Registry again(Registry::RootKey::CurrentUser, file());
    ASSERT_TRUE(again.openKey(QStringLiteral("\\Software\\OrvSolutions\\Servers"), false));
    EXPECT_EQ(again.readString(QStringLiteral("Odd")), QStringLiteral("a\\b\"c\nd"));
    ASSERT_TRUE(again.openKey(QStringLiteral("\\Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION"), false));
    EXPECT_EQ(again.readInteger(QStringLiteral("Minus")), -1);
}

TEST_F(RegistryTest, OpensKeysRelativeToTheOpenKeyOrFromTheRoot)
{
    Registry reg(Registry::RootKey::CurrentUser, file());
    // The second argument says whether a missing key is created. With false the open fails and
    // must leave nothing behind, not even the parent that the next line looks for.
    EXPECT_FALSE(reg.openKey(QStringLiteral("Software\\U.S. Robotics\\Pilot Desktop\\Core"), false));
    EXPECT_FALSE(reg.keyExists(QStringLiteral("\\Software")));
    EXPECT_TRUE(reg.openKeyReadOnly(QStringLiteral("\\")));          // the root is always there
    ASSERT_TRUE(reg.openKey(QStringLiteral("Software\\OrvSolutions"), true));

    ASSERT_TRUE(reg.openKey(QStringLiteral("Servers"), true));         // relative: below the open key
    EXPECT_EQ(reg.currentPath(), QStringLiteral("Software\\OrvSolutions\\Servers"));
    // A leading backslash starts from the root whatever key is open, so this lands beside Servers
    // and not below it. The different case must find the existing parents rather than make a
    // second Software.
    ASSERT_TRUE(reg.openKey(QStringLiteral("\\software\\orvsolutions\\Other"), true));
    ASSERT_TRUE(reg.openKey(QStringLiteral("\\"), false));
    EXPECT_EQ(reg.keyNames(), QStringList{QStringLiteral("Software")});   // one key, first spelling

    ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\OrvSolutions"), false));
    EXPECT_EQ(reg.keyNames(), QStringList({QStringLiteral("Servers"), QStringLiteral("Other")}));
    EXPECT_TRUE(reg.keyExists(QStringLiteral("SERVERS")));
    EXPECT_TRUE(reg.keyExists(QStringLiteral("\\Software")));
    EXPECT_FALSE(reg.keyExists(QStringLiteral("Serv")));                // a name prefix is no key

    reg.closeKey();
    EXPECT_TRUE(reg.keyExists(QStringLiteral("Software\\OrvSolutions\\Servers")));   // closed: from the root
}

TEST_F(RegistryTest, ReportsMissingValuesAndWrongTypesAsWindowsDoes)
{
    Registry reg(Registry::RootKey::CurrentUser, file());
    ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\OrvSolutions\\Servers"), true));
    reg.writeString(QStringLiteral("Text"), QStringLiteral("12"));
    reg.writeInteger(QStringLiteral("Number"), 12);

    // A missing string reads as empty, while a missing integer throws, because no number could
    // stand for "not there".
    EXPECT_EQ(reg.readString(QStringLiteral("Missing")), QString());
    EXPECT_FALSE(reg.valueExists(QStringLiteral("Missing")));
    EXPECT_EQ(reg.dataType(QStringLiteral("Missing")), Registry::DataType::Unknown);
    EXPECT_EQ(messageOf([&] { reg.readInteger(QStringLiteral("Missing")); }),
              QStringLiteral("Failed to get data for 'Missing'"));
    EXPECT_EQ(messageOf([&] { reg.readInteger(QStringLiteral("Text")); }),
              QStringLiteral("Invalid data type for 'Text'"));
    EXPECT_EQ(messageOf([&] { reg.readString(QStringLiteral("Number")); }),
              QStringLiteral("Invalid data type for 'Number'"));

    // Opening the same key read-only takes away the right to change it. A write then throws, a
    // delete answers false, and the old value stays.
    ASSERT_TRUE(reg.openKeyReadOnly(QStringLiteral("\\Software\\OrvSolutions\\Servers")));
    EXPECT_EQ(messageOf([&] { reg.writeString(QStringLiteral("Text"), QStringLiteral("x")); }),
              QStringLiteral("Failed to set data for 'Text'"));
    EXPECT_FALSE(reg.deleteValue(QStringLiteral("Text")));
    EXPECT_EQ(reg.readString(QStringLiteral("Text")), QStringLiteral("12"));
}

TEST_F(RegistryTest, AWriteThatDoesNotFitFailsAndKeepsTheStore)
{
    Registry reg(Registry::RootKey::CurrentUser, file());
    ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\OrvSolutions\\Servers"), true));
    reg.writeString(QStringLiteral("USER"), QStringLiteral("ana"));
    // The limit below applies to every file the process writes, so the store must already be
    // larger than the lock file; otherwise the lock would fail first and the test would not reach
    // the store's own write.
    reg.writeString(QStringLiteral("NOTE"), QString(400, u'x'));   // room for the lock file
    const QByteArray before = readFile();
    {
        // The limit is exactly the present size. The new value needs a further line of 29 bytes,
        // so the larger store cannot be written in full. The block keeps the limit away from the
        // checks after it.
        const orv::test::FileSizeLimit full(rlim_t(before.size()));
        EXPECT_EQ(messageOf([&] { reg.writeString(QStringLiteral("DIVA_RAR_UVOR"), QStringLiteral("/opt/zaza/")); }),
                  QStringLiteral("Failed to set data for 'DIVA_RAR_UVOR'"));
    }
    EXPECT_EQ(readFile(), before);   // not a store cut short
    EXPECT_EQ(reg.readString(QStringLiteral("USER")), QStringLiteral("ana"));
}

// The tree is \A with the branches B\C and Bee. Names to delete are relative to the open key \A
// and match without regard to case.
TEST_F(RegistryTest, DeletesValuesAndWholeBranches)
{
    Registry reg(Registry::RootKey::CurrentUser, file());
    ASSERT_TRUE(reg.openKey(QStringLiteral("\\A\\B\\C"), true));
    reg.writeString(QStringLiteral("x"), QStringLiteral("1"));
    ASSERT_TRUE(reg.openKey(QStringLiteral("\\A\\Bee"), true));
    ASSERT_TRUE(reg.openKey(QStringLiteral("\\A"), false));
    reg.writeString(QStringLiteral("keep"), QStringLiteral("1"));
    reg.writeString(QStringLiteral("drop"), QStringLiteral("1"));

    EXPECT_TRUE(reg.deleteValue(QStringLiteral("DROP")));
    // The value went with the call above, so a second delete reports that there was nothing to
    // remove.
    EXPECT_FALSE(reg.deleteValue(QStringLiteral("drop")));
    EXPECT_EQ(reg.valueNames(), QStringList{QStringLiteral("keep")});

    // Takes B together with the C below it, though C holds a value.
    EXPECT_TRUE(reg.deleteKey(QStringLiteral("b")));
    EXPECT_FALSE(reg.keyExists(QStringLiteral("\\A\\B\\C")));
    EXPECT_TRUE(reg.keyExists(QStringLiteral("\\A\\Bee")));     // a sibling sharing the prefix stays
    EXPECT_FALSE(reg.deleteKey(QStringLiteral("b")));
    EXPECT_FALSE(reg.deleteKey(QStringLiteral("\\")));           // the root stays
}

TEST_F(RegistryTest, TheEnvironmentChoosesTheFile)
{
    // The variable must be set before the object is built, as the default constructor takes its
    // file from the environment.
    qputenv("ORV_REGISTRY_FILE", file().toLocal8Bit());
    Registry reg;
    EXPECT_EQ(reg.fileName(), file());
    ASSERT_TRUE(reg.openKey(QStringLiteral("\\Software\\OrvSolutions\\Servers"), true));
    reg.writeString(QStringLiteral("USER"), QStringLiteral("ana"));
    EXPECT_TRUE(readFile().contains("\"USER\"=\"ana\""));
    // Cleared so that the next Registry falls back to the configuration directory, and so that
    // later tests are not sent to this one's file.
    qunsetenv("ORV_REGISTRY_FILE");

    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    EXPECT_EQ(Registry().fileName(), dir.path() + QStringLiteral("/OrvSolutions/registry.ini"));
}

// Adding a value means changing a file that others change too. If two writers started from the
// same old content, the later one would wipe out the other's value, and the count at the end would
// be short.
TEST_F(RegistryTest, ConcurrentWritersLoseNothing)
{
    constexpr int Writers = 4;
    constexpr int Values = 25;
    std::vector<std::thread> threads;
    for (int w = 0; w < Writers; ++w)
        threads.emplace_back([this, w] {
            // Each thread has its own object, since an object carries an open key; only the file
            // is shared.
            Registry reg(Registry::RootKey::CurrentUser, file());
            reg.openKey(QStringLiteral("\\Shared"), true);
            for (int i = 0; i < Values; ++i)
                reg.writeInteger(QStringLiteral("w%1_%2").arg(w).arg(i), i);
        });
    for (std::thread &t : threads)
        t.join();
    Registry reg(Registry::RootKey::CurrentUser, file());
    ASSERT_TRUE(reg.openKeyReadOnly(QStringLiteral("\\Shared")));
    // The names run from w0_0 to w3_24 and never repeat, so nothing lost means 4 * 25 = 100
    // values.
    EXPECT_EQ(reg.valueNames().size(), Writers * Values);
}

// The same check across processes, where a lock held only inside one program would not be enough.
TEST_F(RegistryTest, ProgramsSharingTheFileLoseNothing)
{
    constexpr int Programs = 3;
    constexpr int Values = 20;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORV_REGISTRY_FILE"), file());
    // QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> programs;
    for (int p = 0; p < Programs; ++p) {
        auto program = std::make_unique<QProcess>();
        program->setProcessEnvironment(env);
        // All programs are started before any is waited for, so that their writes can overlap.
        // Each gets its own prefix, which keeps the names apart.
        program->start(QStringLiteral(REGISTRY_WRITER), {QStringLiteral("p%1").arg(p), QString::number(Values)});
        programs.push_back(std::move(program));
    }
    for (auto &program : programs) {
        ASSERT_TRUE(program->waitForFinished(60000));
        EXPECT_EQ(program->exitCode(), 0);
    }
    Registry reg(Registry::RootKey::CurrentUser, file());
    ASSERT_TRUE(reg.openKeyReadOnly(QStringLiteral("\\Shared")));
    EXPECT_EQ(reg.valueNames().size(), Programs * Values);
    // The last value of the last program: prefixes run from p0 to p2 and numbers from 0 to 19.
    EXPECT_EQ(reg.readInteger(QStringLiteral("p2_19")), 19);
}
