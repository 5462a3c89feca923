/*
 * Tests TOrvStrings, a string list that either makes its own sortable list or wraps one the caller
 * passes in. Text goes in through SetText, Add or a file and is checked entry by entry, with
 * lookups by text, by attached object and by position. Once the list is sorted, its order decides
 * where Add puts an entry and the duplicates rule decides whether it goes in. With a wrapped list
 * that cannot sort, the sorting operations raise an error while the plain ones still work.
 */
#include "CmLib/core/framework/OrvException.h"
#include "CmLib/core/framework/OrvStrings.h"
#include "CmLib/core/framework/StringList.h"
#include "tests/CmLib/core/framework/ExceptionMessage.h"

#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A list that is not sortable, as a memo's lines are.
class PlainLines : public orv::Strings
{
public:
    int count() const override { return int(lines.size()); }
    QString get(int i) const override { checkIndex(i); return lines[i]; }
    // Objects are not stored: putObject and insert drop them, and this returns null for a valid
    // index.
    QObject *object(int i) const override { checkIndex(i); return nullptr; }
    void put(int i, const QString &text) override { checkIndex(i); lines[i] = text; }
    void putObject(int, QObject *) override {}
    // An index equal to the size is valid for QStringList::insert and appends, so the check here
    // is called differently from the others.
    void insert(int i, const QString &text, QObject *) override { checkIndex(i, true); lines.insert(i, text); }
    void remove(int i) override { checkIndex(i); lines.removeAt(i); }
    void clear() override { lines.clear(); }

    QStringList lines;
};

// Reads through the interface alone, so it serves shared and stack objects alike.
QStringList entries(const IOrvStrings &strings)
{
    QStringList result;
    for (int i = 0; i < strings.Count(); ++i)
        result << strings.Get(i);
    return result;
}


} // namespace

TEST(OrvStrings, TextIsSplitAtEveryKindOfLineBreakAndEndsAtNul)
{
    struct Case { QString text; QStringList lines; };
    // A break ends a line and does not open a new one, so "a\r\n" is one entry, but two breaks in
    // a row leave an empty entry between them. CR followed by LF counts as one break.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\rb\nc\r\n", {"a", "b", "c"}},
        {"a\n\rb", {"a", "", "b"}}, // LF then CR are two breaks
        {QString("a\r\nb") + QChar(0) + "c\r\nd", {"a", "b"}},
    };
    // One list serves all the cases, so SetText must also replace what the case before left
    // behind.
    auto strings = std::make_shared<TOrvStrings>();
    for (const Case &c : cases) {
        strings->SetText(c.text);
        EXPECT_EQ(entries(*strings), c.lines) << c.text.toStdString();
    }
    strings->SetText("um\ndois");
    // Reading the text back gives each entry a CR LF, the last one included, whatever breaks were
    // put in.
    EXPECT_EQ(strings->GetText(), "um\r\ndois\r\n");
}

TEST(OrvStrings, ListOperations)
{
    auto strings = std::make_shared<TOrvStrings>();
    EXPECT_EQ(strings->Add("Beta"), 0);
    EXPECT_EQ(strings->Add("alfa"), 1);
    // The insert moves "alfa" from index 1 to 2, which is the entry Put then replaces.
    strings->Insert(0, "Gama");
    strings->Put(2, "ALFA");
    EXPECT_EQ(entries(*strings), QStringList({"Gama", "Beta", "ALFA"}));
    EXPECT_EQ(strings->IndexOf("alfa"), 2); // letter case ignored
    EXPECT_EQ(strings->IndexOf("delta"), -1);
    strings->Delete(0);
    EXPECT_EQ(strings->Count(), 2);
    // With two entries left, index 2 equals the count and is already out of range.
    EXPECT_EQ(messageOf([&] { strings->Get(2); }), "List index out of bounds (2)");

    auto other = std::make_shared<TOrvStrings>();
    other->Add("x");
    other->AddStringsFrom(strings);
    EXPECT_EQ(entries(*other), QStringList({"x", "Beta", "ALFA"}));
    // AssignFrom replaces the contents, so "x" is gone, whereas AddStringsFrom above appended to
    // them.
    other->AssignFrom(strings);
    EXPECT_EQ(entries(*other), entries(*strings));
    strings->Clear();
    EXPECT_EQ(strings->Count(), 0);
}

TEST(OrvStrings, ObjectsFindTheirEntries)
{
    // Declared before the list so that they are destroyed after it, as the list refers to them by
    // pointer.
    QObject first, second, stranger;
    auto strings = std::make_shared<TOrvStrings>();
    strings->AddObject("um", &first);
    strings->AddObject("dois", &second);
    EXPECT_EQ(strings->GetObject(1), &second);
    EXPECT_EQ(strings->GetByObject(&second), "dois");
    strings->PutByObject(&first, "primeiro");
    EXPECT_EQ(strings->Get(0), "primeiro");
    strings->PutObject(0, &stranger);
    EXPECT_EQ(strings->GetByObject(&stranger), "primeiro");
    // The first entry now carries stranger, so the search for first ends with -1, and that index
    // is what the message reports.
    EXPECT_EQ(messageOf([&] { strings->GetByObject(&first); }), "List index out of bounds (-1)");
    EXPECT_EQ(messageOf([&] { strings->PutByObject(&first, "x"); }), "List index out of bounds (-1)");
}

TEST(OrvStrings, SortedListKeepsOrderAndAppliesTheDuplicatesRule)
{
    auto strings = std::make_shared<TOrvStrings>();
    for (const char *t : {"pera", "Uva", "abacaxi"})
        strings->Add(t);
    // Turning sorting on also puts the existing entries in order. From here Add returns the place
    // where the text belongs, not the end.
    strings->SetSorted(true);
    EXPECT_TRUE(strings->GetSorted());
    EXPECT_EQ(entries(*strings), QStringList({"abacaxi", "pera", "Uva"}));
    EXPECT_EQ(strings->Add("maçã"), 1);

    int index = -1;
    EXPECT_TRUE(strings->Find("PERA", index));
    EXPECT_EQ(index, 2);
    // On a miss Find still sets the index: "laranja" would go between "abacaxi" and "maçã", at 1.
    EXPECT_FALSE(strings->Find("laranja", index));
    EXPECT_EQ(index, 1); // where it would go
    EXPECT_EQ(strings->IndexOf("UVA"), 3);

    EXPECT_EQ(strings->GetDuplicates(), orv::Duplicates::Ignore);
    // Under the Ignore rule Add returns the index of the equal entry, here "pera" at 2, and the
    // count stays at 4.
    EXPECT_EQ(strings->Add("Pera"), 2);
    EXPECT_EQ(strings->Count(), 4);
    strings->SetDuplicates(orv::Duplicates::Accept);
    strings->Add("Pera");
    EXPECT_EQ(strings->Count(), 5);
    strings->SetDuplicates(orv::Duplicates::Error);
    EXPECT_EQ(messageOf([&] { strings->Add("pera"); }), "String list does not allow duplicates");
    // A position chosen by the caller could break the order, so Insert is refused outright, even
    // where the text would fit.
    EXPECT_EQ(messageOf([&] { strings->Insert(0, "z"); }), "Operation not allowed on sorted list");
}

TEST(OrvStrings, SortsInThePortugueseAlphabetWithoutCase)
{
    // By code point "Árvore" would follow "zebra" and "Ébano" every plain word.
    auto strings = std::make_shared<TOrvStrings>();
    for (const char *t : {"zebra", "Árvore", "banana", "Ébano", "abacate", "égua", "Búfalo", "ervilha"})
        strings->Add(t);
    strings->Sort();
    // Accents and case do not outweigh letters: "Ébano" and "égua" come before "ervilha" because b
    // and g precede r.
    EXPECT_EQ(entries(*strings), QStringList({"abacate", "Árvore", "banana", "Búfalo", "Ébano", "égua", "ervilha", "zebra"}));

    // A sorted list finds by the same order, and keeps it as it grows.
    strings->SetSorted(true);
    int index = -1;
    EXPECT_TRUE(strings->Find("ÁRVORE", index));
    EXPECT_EQ(index, 1);
    // Goes between "ervilha" and "zebra". "açaí" then goes between "abacate" and "Árvore", its ç
    // ranking as a c.
    EXPECT_EQ(strings->Add("Ônibus"), 7);
    EXPECT_EQ(strings->Add("açaí"), 1);
}

TEST(OrvStrings, WrapsACallersListAndRefusesWhatOnlyASortableListDoes)
{
    // Declared outside the block so that it is still there to inspect once the wrapper is gone.
    PlainLines lines;
    {
        auto strings = std::make_shared<TOrvStrings>(&lines);
        strings->SetText("b\r\na");
        strings->Add("c");
        EXPECT_EQ(&strings->GetStrings(), &lines);
        EXPECT_EQ(strings->IndexOf("A"), 1);

        struct Case { const char *operation; std::function<void()> call; };
        int index = 0;
        // The first text names the operation as the message spells it. Getter and setter share one
        // name, so both Duplicates calls expect the same message.
        const Case cases[] = {
            {"Duplicates", [&] { strings->GetDuplicates(); }},
            {"Duplicates", [&] { strings->SetDuplicates(orv::Duplicates::Accept); }},
            {"Sorted", [&] { strings->GetSorted(); }},
            {"Sorted", [&] { strings->SetSorted(true); }},
            {"Find", [&] { strings->Find("a", index); }},
            {"Sort", [&] { strings->Sort(); }},
        };
        for (const Case &c : cases) {
            try {
                c.call();
                ADD_FAILURE() << c.operation << " did not fail";
            } catch (const EOrvException &e) {
                EXPECT_EQ(e.message(), QStringLiteral("TStrings class used at construction does not support %1 method")
                                           .arg(QLatin1StringView(c.operation)));
            }
        }
        // There is no sortable list behind this wrapper, so asking for one fails as a cast, with a
        // message of its own.
        EXPECT_EQ(messageOf([&] { strings->GetStringList(); }), "Invalid class typecast");
    }
    // The caller's list outlives the wrapper and holds what was done through it.
    EXPECT_EQ(lines.lines, QStringList({"b", "a", "c"}));
}

TEST(OrvStrings, SavesWindows1252WithCrLfAndLoadsItBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lista.txt");
    auto strings = std::make_shared<TOrvStrings>();
    strings->SetText(QStringLiteral("Ação\nPreço € 10"));
    strings->SaveToFile(path);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are compared raw to fix the encoding. The euro sign as 0x80 tells Windows-1252
    // from Latin-1, and UTF-8 would need two bytes for each ç and ã.
    EXPECT_EQ(file.readAll(), QByteArray("A\xE7\xE3o\r\nPre\xE7o \x80 10\r\n"));

    auto loaded = std::make_shared<TOrvStrings>();
    loaded->LoadFromFile(path);
    EXPECT_EQ(entries(*loaded), entries(*strings));
    // The same load has to work on an object that no shared_ptr holds.
    TOrvStrings onStack;
    onStack.LoadFromFile(path);
    EXPECT_EQ(entries(onStack), entries(*strings));

    // The folder "falta" does not exist; saving does not create it but raises the framework's
    // exception.
    EXPECT_THROW(strings->SaveToFile(dir.filePath("falta/lista.txt")), EOrvException);
}
