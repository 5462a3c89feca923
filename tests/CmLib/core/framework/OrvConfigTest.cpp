/*
 * Tests the general configuration class: typed items that each belong to a section and a key, read
 * from and written to an INI file. Two small configurations serve as subjects, one with plain
 * items and one whose items live as JSON inside a parent item's value. The tests set up a
 * configuration, open it, change items and compare the file's exact bytes, which are Windows-1252
 * with CR LF line ends. Flags that alter reading, such as encryption or an override, are set
 * before Load(), so those tests open the configuration without automatic loading.
 */
#include "CmLib/core/framework/OrvConfig.h"
#include "CmLib/core/framework/OrvConfigItemBoolean.h"
#include "CmLib/core/framework/OrvConfigItemInteger.h"
#include "CmLib/core/framework/OrvConfigItemString.h"
#include "CmLib/core/framework/OrvSystem.h"
#include "platform/rtl/Windows1252.h"
#include "tests/CmLib/core/framework/ExceptionMessage.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Items in two sections, declared interleaved, as a configuration class declares them.
class TTestConfig : public TOrvConfig
{
public:
    std::shared_ptr<TOrvConfigItemString> Nome;
    std::shared_ptr<TOrvConfigItemInteger> Numero;
    std::shared_ptr<TOrvConfigItemBoolean> Ativo;
    std::shared_ptr<TOrvConfigItemString> Vazio;

protected:
    void Initialize() override
    {
        // The base class is initialised first, before NewItem adds anything to it.
        TOrvConfig::Initialize();
        // NewItem takes the parent item, the default, the key and the section. With a null parent
        // the item has a line of its own in the file.
        Nome = NewItem<TOrvConfigItemString>(nullptr, QStringLiteral("padrão"), "NOME", "GERAL");
        Numero = NewItem<TOrvConfigItemInteger>(nullptr, 5, "NUMERO", "OUTRA");
        Ativo = NewItem<TOrvConfigItemBoolean>(nullptr, true, "ATIVO", "GERAL");
        Vazio = NewItem<TOrvConfigItemString>(nullptr, QString(), "VAZIO", "OUTRA");
    }
};

class ConfigTest : public ::testing::Test
{
protected:
    // A configuration without a folder of its own uses this one, so the variable must be set
    // before Open().
    void SetUp() override { qputenv(TOrvSystem::ProgramDirVariable, dir.path().toLocal8Bit()); }
    void TearDown() override { qunsetenv(TOrvSystem::ProgramDirVariable); }

    QString path(const QString &name) const { return dir.filePath(name); }

    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        // On failure this returns from the helper only, and the calling test runs on without its
        // file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    std::shared_ptr<TTestConfig> open(const QString &name, bool autoLoad = true)
    {
        auto config = orv::create<TTestConfig>(nullptr);
        // Turned off so that a test's last release of the configuration does not write a file
        // behind its back.
        config->SetAutoSave(false);
        // Without automatic loading the caller can still set flags on the items after Open() and
        // then call Load() itself.
        config->SetAutoLoad(autoLoad);
        // Folder and name must be in place before Open(), which builds the full file name from
        // them.
        config->SetConfigName(name);
        config->Open();
        return config;
    }

    QTemporaryDir dir;
};


} // namespace

TEST_F(ConfigTest, OpenNamesTheFileInTheProgramFolder)
{
    auto config = orv::create<TTestConfig>(nullptr);
    config->SetAutoSave(false);
    config->Open();
    EXPECT_EQ(config->GetFolder(), dir.path() + u'/');
    EXPECT_EQ(config->GetFileName(), path("test_cmcore.ini")); // the program's name

    EXPECT_EQ(open("connection.ini")->GetFileName(), path("connection.ini"));
    // The path is cleaned on the way: "sub/.." cancels out, and the file lands directly in the
    // program folder.
    EXPECT_EQ(open("sub/../outro.ini")->GetFileName(), path("outro.ini"));

    auto elsewhere = orv::create<TTestConfig>(nullptr);
    elsewhere->SetAutoSave(false);
    // The folder is given without a closing slash, and Open() adds it.
    elsewhere->SetFolder(dir.path() + "/Config");
    elsewhere->SetConfigName("x.ini");
    elsewhere->Open();
    EXPECT_EQ(elsewhere->GetFolder(), dir.path() + "/Config/");
    EXPECT_EQ(elsewhere->GetFileName(), dir.path() + "/Config/x.ini");
}

TEST_F(ConfigTest, MissingFileGivesDefaultsAndTheFirstSaveWritesEveryItem)
{
    auto config = open("novo.ini");
    EXPECT_FALSE(config->FileExists());
    // Load() answers false when there is no file, and the items keep their defaults. After the
    // save below it answers true.
    EXPECT_FALSE(config->Load());
    EXPECT_EQ(config->Nome->GetValue(), QStringLiteral("padrão"));
    EXPECT_EQ(config->Numero->GetValue(), 5);
    EXPECT_TRUE(config->Ativo->GetValue());

    EXPECT_TRUE(config->Save());
    EXPECT_TRUE(config->FileExists());
    // Written by hand: sections in order of first use, each key appended to its section.
    EXPECT_EQ(readFile("novo.ini"), QByteArray("[GERAL]\r\n"
                                               "NOME=padr\xE3o\r\n"
                                               "ATIVO=1\r\n"
                                               "[OUTRA]\r\n"
                                               "NUMERO=5\r\n"
                                               "VAZIO=\r\n"));
    EXPECT_TRUE(config->Load());
}

TEST_F(ConfigTest, SaveKeepsTheRestOfAnExistingFile)
{
    // The section and the key are in lower case, and blanks surround the value, to show what
    // reading ignores and what saving preserves.
    writeFile("velho.ini", "; comentario\r\n"
                           "[outra]\r\n"
                           "numero = 7 \r\n"
                           "LIVRE=x\r\n"
                           "\r\n"
                           "[FIM]\r\n"
                           "K=v\r\n");
    auto config = open("velho.ini");
    EXPECT_EQ(config->Numero->GetValue(), 7); // keys and sections without regard to case
    config->Numero->SetValue(8);
    // The changed line keeps the key's spelling but loses its blanks. The missing VAZIO goes after
    // the section's last key, ahead of the blank line, and the missing section GERAL goes to the
    // end of the file.
    config->Save();
    EXPECT_EQ(readFile("velho.ini"), QByteArray("; comentario\r\n"
                                                "[outra]\r\n"
                                                "numero=8\r\n"
                                                "LIVRE=x\r\n"
                                                "VAZIO=\r\n"
                                                "\r\n"
                                                "[FIM]\r\n"
                                                "K=v\r\n"
                                                "[GERAL]\r\n"
                                                "NOME=padr\xE3o\r\n"
                                                "ATIVO=1\r\n"));
}

TEST_F(ConfigTest, IntegerAndBooleanKeysAreReadAsTheProfileFunctionsReadThem)
{
    struct Case { const char *numero; int expected; const char *ativo; bool expectedAtivo; };
    // Hex is accepted with 0x or $: 0x1F is 16 + 15 = 31. For the Boolean any number but 0 is
    // true. "False" is not a number, so ATIVO gets its default, which is true.
    const Case cases[] = {
        {"0x1F", 31, "1", true},
        {"$10", 16, "0", false},
        {"0X0a", 10, "2", true},
        {"-12", -12, "-1", true},
        {"letras", 5, "True", true},   // not a number: the default
        {"", 5, "False", true},
    };
    for (const Case &c : cases) {
        writeFile("n.ini", QByteArray("[OUTRA]\r\nNUMERO=") + c.numero + "\r\n[GERAL]\r\nATIVO=" + c.ativo + "\r\n");
        auto config = open("n.ini");
        EXPECT_EQ(config->Numero->GetValue(), c.expected) << c.numero;
        EXPECT_EQ(config->Ativo->GetValue(), c.expectedAtivo) << c.ativo;
    }
}

TEST_F(ConfigTest, ReadOnlyAndOverriddenItemsAreNotWritten)
{
    writeFile("r.ini", "[GERAL]\r\nNOME=do arquivo\r\n[OUTRA]\r\nNUMERO=3\r\n");
    auto config = open("r.ini", false);
    config->Numero->SetReadOnly(true);
    // An override set before loading outranks the value in the file.
    config->Nome->SetOverride("imposto");
    config->Load();
    EXPECT_EQ(config->Numero->GetValue(), 3); // read-only items are read
    EXPECT_EQ(config->Nome->GetValue(), "imposto");

    config->Numero->SetValue(4);
    config->Nome->SetValue("outro");
    // Neither NUMERO=4 nor NOME=outro reaches the file. The two ordinary items that were missing,
    // ATIVO and VAZIO, are still added to their sections.
    config->Save();
    EXPECT_EQ(readFile("r.ini"), QByteArray("[GERAL]\r\nNOME=do arquivo\r\nATIVO=1\r\n[OUTRA]\r\nNUMERO=3\r\nVAZIO=\r\n"));
}

TEST_F(ConfigTest, OnGetValueChangesTheAnswerAndKeepsItUnlessAcceptIsCleared)
{
    auto config = open("e.ini");
    config->Nome->SetValue("guardado");
    bool accept = false;
    std::shared_ptr<IOrvObject> sender;
    // The handler gets the stored value by reference and may change it. The last argument decides
    // whether the changed value is also stored in the item.
    config->Nome->SetOnGetValue([&](const std::shared_ptr<IOrvObject> &s, QString &value, bool &a) {
        sender = s;
        value = "do evento";
        a = accept;
    });
    EXPECT_EQ(config->Nome->GetValue(), "do evento");
    // AsString() shows the stored value without asking the handler, which makes it the way to see
    // whether a change was kept.
    EXPECT_EQ(config->Nome->AsString(), "guardado");
    EXPECT_EQ(sender.get(), static_cast<IOrvObject *>(config->Nome.get()));
    accept = true;
    EXPECT_EQ(config->Nome->GetValue(), "do evento");
    EXPECT_EQ(config->Nome->AsString(), "do evento");

    // The stored 5 stays as it is, so both calls answer 6. If the result were kept, the second
    // call would give 7.
    config->Numero->SetOnGetValue([](const std::shared_ptr<IOrvObject> &, int &value, bool &a) { value += 1; a = false; });
    EXPECT_EQ(config->Numero->GetValue(), 6);
    EXPECT_EQ(config->Numero->GetValue(), 6);
}

TEST_F(ConfigTest, ItemKindsAnswerIsEmptyAndAsString)
{
    auto config = open("k.ini");
    // A string of blanks counts as empty, while a number such as 5 does not.
    config->Nome->SetValue("  ");
    EXPECT_TRUE(config->Nome->IsEmpty());
    EXPECT_FALSE(config->Numero->IsEmpty());
    EXPECT_EQ(config->Numero->AsString(), "5");
    // As text a Boolean is S or N, unlike the 1 or 0 written to the file.
    EXPECT_EQ(config->Ativo->AsString(), "S");
    config->Ativo->SetValue(false);
    EXPECT_EQ(config->Ativo->AsString(), "N");
    EXPECT_EQ(config->Items().size(), 4u);
    EXPECT_EQ(config->Children().size(), 4u);
    EXPECT_EQ(config->Nome->Config(), config.get());
}

TEST_F(ConfigTest, EventsRunAroundLoadAndSave)
{
    auto config = open("ev.ini", false);
    QStringList calls;
    // The handlers capture config by reference. A copied shared pointer would make the
    // configuration own itself through its handler and never be released.
    config->SetOnAfterLoad([&](const std::shared_ptr<IOrvConfig> &c) {
        EXPECT_EQ(c.get(), static_cast<IOrvConfig *>(config.get()));
        calls << "load";
    });
    config->SetOnBeforeSave([&](const std::shared_ptr<IOrvConfig> &) {
        calls << "save";
        // The handler runs before the items are written, so a value set here is part of the same
        // save.
        config->Nome->SetValue("antes de gravar");
    });
    // No ev.ini exists yet, and the handler runs all the same.
    config->Load();
    config->Save();
    EXPECT_EQ(calls, QStringList({"load", "save"}));
    EXPECT_TRUE(readFile("ev.ini").contains("NOME=antes de gravar\r\n"));
}

TEST_F(ConfigTest, ReleaseSavesOnlyWithAutoSave)
{
    {
        auto config = open("auto.ini");
        // open() has turned automatic saving off. Once it is on again, losing the last reference
        // at the end of the block writes the file.
        config->SetAutoSave(true);
        config->Numero->SetValue(42);
    }
    EXPECT_TRUE(readFile("auto.ini").contains("NUMERO=42\r\n"));
    {
        auto config = open("auto.ini");
        EXPECT_EQ(config->Numero->GetValue(), 42);
        // Automatic saving is off this time, so 43 is lost with the object and the file keeps 42.
        config->Numero->SetValue(43);
    }
    EXPECT_TRUE(readFile("auto.ini").contains("NUMERO=42\r\n"));
}

TEST_F(ConfigTest, KeyThatCannotBeWrittenFailsTheSave)
{
    // The folder "falta" does not exist. Opening and loading tolerate that, but writing raises an
    // exception that names the full path.
    auto config = open("falta/c.ini");
    EXPECT_EQ(messageOf([&] { config->Save(); }), "Unable to write to " + path("falta/c.ini").toStdString());
}

namespace {

// A configuration in which one string item, Pai, is the container of three others. Only Pai has a
// key in the file, and the sections and keys of its children serve as labels inside the JSON text.
class TParentConfig : public TOrvConfig
{
public:
    std::shared_ptr<TOrvConfigItemString> Pai;
    std::shared_ptr<TOrvConfigItemString> Texto;
    std::shared_ptr<TOrvConfigItemInteger> Numero;
    std::shared_ptr<TOrvConfigItemBoolean> Ligado;

protected:
    void Initialize() override
    {
        TOrvConfig::Initialize();
        // The parent has to be created first, as the children receive it as their first argument.
        Pai = NewItem<TOrvConfigItemString>(nullptr, QString(), "FILHOS", "PAI");
        Texto = NewItem<TOrvConfigItemString>(Pai, QStringLiteral("t"), "TEXTO", "A");
        Numero = NewItem<TOrvConfigItemInteger>(Pai, 9, "NUMERO", "A");
        Ligado = NewItem<TOrvConfigItemBoolean>(Pai, true, "LIGADO", "B");
    }
};

} // namespace

TEST_F(ConfigTest, ChildItemsLiveInTheirParentsValueAsJson)
{
    auto config = orv::create<TParentConfig>(nullptr);
    config->SetAutoSave(false);
    config->SetConfigName("pai.ini");
    config->Open();
    EXPECT_EQ(config->Pai->ChildItems().size(), 3u);
    EXPECT_EQ(config->Texto->Parent(), std::static_pointer_cast<IOrvConfigItemString>(config->Pai));
    EXPECT_EQ(config->Numero->GetValue(), 9); // no file: defaults

    config->Texto->SetValue(QStringLiteral("olá"));
    config->Numero->SetValue(-3);
    config->Ligado->SetValue(false);
    // Saving gathers the children's values into the parent's string, so the test never sets Pai
    // itself.
    config->Save();

    const QByteArray file = readFile("pai.ini");
    ASSERT_TRUE(file.startsWith("[PAI]\r\nFILHOS=[")) << file.constData();
    ASSERT_EQ(file.count("\r\n"), 2); // one section, one key: children have none of their own
    // "[PAI]" with its line end takes 7 bytes and "FILHOS=" another 7, hence 14.
    const QByteArray json = file.mid(14).chopped(2); // after "[PAI]\r\nFILHOS=", before CR LF
    // QJsonDocument expects UTF-8, so the file's Windows-1252 bytes are converted first. Otherwise
    // the accented letter would make the text invalid.
    const QJsonArray entries = QJsonDocument::fromJson(orv::fromWindows1252(json).toUtf8()).array();
    // An entry carries a field for every kind of value, and a child fills only its own. The others
    // stay empty, zero or false.
    const QJsonArray expected{
        QJsonObject{{"Section", "A"}, {"Ident", "TEXTO"}, {"ValueString", QStringLiteral("olá")}, {"ValueInteger", 0}, {"ValueBoolean", false}, {"ValueFloat", 0}},
        QJsonObject{{"Section", "A"}, {"Ident", "NUMERO"}, {"ValueString", ""}, {"ValueInteger", -3}, {"ValueBoolean", false}, {"ValueFloat", 0}},
        QJsonObject{{"Section", "B"}, {"Ident", "LIGADO"}, {"ValueString", ""}, {"ValueInteger", 0}, {"ValueBoolean", false}, {"ValueFloat", 0}},
    };
    EXPECT_EQ(entries, expected) << json.constData();

    // A value different from the saved one proves that Load() brings the children back from the
    // file.
    config->Texto->SetValue("x");
    config->Load();
    EXPECT_EQ(config->Texto->GetValue(), QStringLiteral("olá"));
    EXPECT_EQ(config->Numero->GetValue(), -3);
    EXPECT_FALSE(config->Ligado->GetValue());
}

TEST_F(ConfigTest, ChildrenTakeTheLastMatchOrTheirDefault)
{
    struct Case { const char *value; const char *texto; int numero; bool ligado; };
    // Text that is not JSON, or JSON that is not an array, leaves all children at their defaults.
    // Of two matching entries the last wins, giving 2. An entry found without its value field is
    // not the same as no entry: LIGADO becomes false although its default is true.
    const Case cases[] = {
        {"[]", "t", 9, true},
        {"nao e json", "t", 9, true},
        {R"({"Section":"A"})", "t", 9, true},
        {R"([{"Section":"A","Ident":"NUMERO","ValueInteger":1},{"Section":"A","Ident":"NUMERO","ValueInteger":2}])", "t", 2, true},
        {R"([{"Section":"a","Ident":"numero","ValueInteger":1}])", "t", 9, true}, // exact comparison
        {R"([{"Section":"B","Ident":"LIGADO"}])", "t", 9, false},
    };
    for (const Case &c : cases) {
        writeFile("f.ini", QByteArray("[PAI]\r\nFILHOS=") + c.value + "\r\n");
        // A new configuration for each case keeps values of the previous one from showing through.
        auto config = orv::create<TParentConfig>(nullptr);
        config->SetAutoSave(false);
        config->SetConfigName("f.ini");
        config->Open();
        EXPECT_EQ(config->Texto->GetValue(), c.texto) << c.value;
        EXPECT_EQ(config->Numero->GetValue(), c.numero) << c.value;
        EXPECT_EQ(config->Ligado->GetValue(), c.ligado) << c.value;
    }
}

TEST_F(ConfigTest, EncryptedItemsKeepCipherTextInTheFile)
{
    {
        auto config = open("cifra.ini");
        // The flag belongs to the item in memory and must be set again on each new configuration,
        // as is done below.
        config->Nome->SetEncrypted(true);
        config->Numero->SetEncrypted(true);
        config->Nome->SetValue(QStringLiteral("senha secreta"));
        config->Numero->SetValue(1234);
        config->Save();
    }
    const QByteArray file = readFile("cifra.ini");
    EXPECT_FALSE(file.contains("senha")) << file.constData();
    EXPECT_FALSE(file.contains("1234")) << file.constData();
    EXPECT_TRUE(file.contains("ATIVO=1\r\n")); // Booleans stay plain

    // Loading waits until the items are marked as encrypted, so that the cipher text is decrypted
    // when it is read.
    auto config = open("cifra.ini", false);
    config->Nome->SetEncrypted(true);
    config->Numero->SetEncrypted(true);
    config->Load();
    EXPECT_EQ(config->Nome->GetValue(), QStringLiteral("senha secreta"));
    EXPECT_EQ(config->Numero->GetValue(), 1234);
}

TEST_F(ConfigTest, AnEncryptedDefaultIsNotDecrypted)
{
    // The file holds both defaults as plain text. A value equal to the default is taken as it
    // stands instead of being decrypted.
    writeFile("d.ini", "[GERAL]\r\nNOME=padr\xE3o\r\n[OUTRA]\r\nNUMERO=5\r\n");
    auto config = open("d.ini", false);
    config->Nome->SetEncrypted(true);
    config->Numero->SetEncrypted(true);
    config->Load();
    EXPECT_EQ(config->Nome->GetValue(), QStringLiteral("padrão"));
    EXPECT_EQ(config->Numero->GetValue(), 5);
}

TEST_F(ConfigTest, AValueThatDoesNotDecryptStaysInTheFileUntilReplaced)
{
    // All four keys are present, so a save has nothing to add and the file can be compared as a
    // whole.
    const QByteArray original("[GERAL]\r\nNOME=editado a mao\r\nATIVO=1\r\n[OUTRA]\r\nNUMERO=XYZ\r\nVAZIO=\r\n");
    writeFile("ruim.ini", original);
    auto config = open("ruim.ini", false);
    config->Nome->SetEncrypted(true);
    config->Numero->SetEncrypted(true);
    config->Load();
    // A string that fails to decrypt answers with a fixed mark, an integer with 0 and not with its
    // default of 5.
    EXPECT_EQ(config->Nome->GetValue(), "<#invalid encrypted string#>");
    EXPECT_EQ(config->Numero->GetValue(), 0);

    config->Save();
    EXPECT_EQ(readFile("ruim.ini"), original); // nothing lost

    // Setting a value ends the protection for this item only: NOME is written anew while NUMERO
    // keeps its unreadable text.
    config->Nome->SetValue("novo");
    config->Save();
    const QByteArray file = readFile("ruim.ini");
    EXPECT_FALSE(file.contains("editado a mao"));
    EXPECT_TRUE(file.contains("NUMERO=XYZ\r\n"));
    config->Load();
    EXPECT_EQ(config->Nome->GetValue(), "novo");
}
