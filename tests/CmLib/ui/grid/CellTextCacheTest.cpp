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
