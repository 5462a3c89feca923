#include "CmLib/ui/grid/CellTextCache.h"

#include <gtest/gtest.h>

// A cell shows its value on one line, in its column's font.
TEST(CellTextCache, AValueIsOneLineInItsColumnsFont)
{
    CellTextCache cache;
    const QFont small(QStringLiteral("Liberation Sans"), 8);
    const QFont large(QStringLiteral("Liberation Sans"), 16);
    const QString plain = QStringLiteral("Rua das Flores");
    const qreal line = cache.text(plain, small).size().height();
    for (const QString &breaks : {QStringLiteral("\n"), QStringLiteral("\r\n"), QString(QChar(QChar::LineSeparator)),
                                  QString(QChar(QChar::ParagraphSeparator))}) {
        const QString value = QStringLiteral("Rua das") + breaks + QStringLiteral("Flores");
        SCOPED_TRACE(value.toStdString());
        EXPECT_EQ(cache.text(value, small).size().height(), line);
    }
    EXPECT_GT(cache.text(plain, large).size().width(), cache.text(plain, small).size().width() * 1.5);
}

// What the cache is for: a cell painted again (every repaint, a scroll back) draws the text
// laid out before; another font lays it out anew; a table of 4,096 texts starts over.
TEST(CellTextCache, ATextIsLaidOutOnceInEachFont)
{
    CellTextCache cache;
    const QFont small(QStringLiteral("Liberation Sans"), 8);
    const QFont large(QStringLiteral("Liberation Sans"), 16);
    const QString street = QStringLiteral("Rua das Flores");
    for (int repaint = 0; repaint < 3; ++repaint)
        cache.text(street, small);
    EXPECT_EQ(cache.laidOut(), 1);
    cache.text(street, large);
    cache.text(street, large);
    EXPECT_EQ(cache.laidOut(), 2);

    for (int row = 1; row < 4096; ++row)
        cache.text(QString::number(row), small);
    cache.text(street, small);
    EXPECT_EQ(cache.laidOut(), 4097);   // the small table full, the street still in it
    cache.text(QStringLiteral("4096"), small);
    cache.text(street, small);
    cache.text(street, large);
    EXPECT_EQ(cache.laidOut(), 4099);   // started over: the street laid out again, the large table kept
}
