#include "boleto/core/TextArena.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

using namespace Qt::StringLiterals;

namespace {

// Texts of every size a reader takes, enough of them to fill several blocks.
QStringList manyTexts()
{
    QStringList texts;
    for (int i = 0; i < 3 * orv::TextArena::kBlockUnits / 8; ++i)
        texts << QStringLiteral("T%1").arg(i, i % 40, 10, QLatin1Char('x'));
    return texts;
}

} // namespace

// What copy gives is what toString would: the text, null for a null view, empty (not null)
// for an empty one, and a string ended by a null as Qt keeps them.
TEST(TextArena, CopiesAreTheirTexts)
{
    orv::TextArena arena;
    const QString source = u"  JOAO DA SILVA  "_qs;
    const QString a = arena.copy(QStringView(source).mid(2, 13));
    EXPECT_EQ(a, u"JOAO DA SILVA"_qs);
    EXPECT_EQ(a.utf16()[a.size()], u'\0');
    EXPECT_TRUE(arena.copy(QStringView()).isNull());
    const QString empty = arena.copy(QStringView(source).left(0));
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(empty.isEmpty());
    const QString large(orv::TextArena::kBlockUnits, u'A');
    EXPECT_EQ(arena.copy(large), large);
}

// Texts of one block are separate strings: a change to one, while its neighbours or the
// arena still hold the block, is made on a copy of its own.
TEST(TextArena, AChangedTextLeavesTheOthersAlone)
{
    orv::TextArena arena;
    QString a = arena.copy(u"ABC");
    QString b = arena.copy(u"DEF");
    QString c = arena.copy(u"GHI");
    a.append(u"XYZ");
    b[0] = u'd';
    c.replace(u"H"_qs, u"hh"_qs);
    EXPECT_EQ(a, u"ABCXYZ"_qs);
    EXPECT_EQ(b, u"dEF"_qs);
    EXPECT_EQ(c, u"GhhI"_qs);
    EXPECT_EQ(arena.copy(u"JKL"), u"JKL"_qs);
}

// Texts outlive the arena and one another in any order (the sanitizer build sees a block freed
// too early or never); the last one standing is an ordinary string that can grow and shrink.
TEST(TextArena, TextsOutliveTheArenaInAnyOrder)
{
    const QStringList sources = manyTexts();
    QStringList copies;
    {
        orv::TextArena arena;
        for (const QString &s : sources)
            copies << arena.copy(s);
    }
    ASSERT_EQ(copies, sources);
    for (qsizetype i = 0; i < copies.size(); i += 2)
        copies[i].clear();
    for (qsizetype i = 1; i < copies.size(); i += 2)
        EXPECT_EQ(copies[i], sources[i]) << i;

    QString last;
    {
        orv::TextArena arena;
        arena.copy(u"FIRST");
        last = arena.copy(u"SECOND");
        arena.copy(u"THIRD");
    }
    last.append(QString(100, u'.'));
    last.squeeze();
    EXPECT_EQ(last, u"SECOND"_qs + QString(100, u'.'));
}
