/*
 * Finds the table for a font, then the value in it, and lays the text out only when either is new.
 */
#include "CmLib/ui/grid/CellTextCache.h"

#include <QtGui/QTransform>

#include <algorithm>

namespace {

QString oneLine(QString value)
{
    for (QChar &c : value)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return value;
}

} // namespace

// The reference points into a table that the next call may clear or rehash, so it must be used
// before then.
const QStaticText &CellTextCache::text(const QString &value, const QFont &font)
{
    auto table = std::find_if(m_tables.begin(), m_tables.end(), [&](const Table &t) { return t.font == font; });
    if (table == m_tables.end())
        table = m_tables.insert(m_tables.end(), Table{font, {}});
    auto found = table->texts.constFind(value);
    if (found != table->texts.cend())
        return *found;
    // With 4096 texts stored, the next new one empties this font's table; other fonts keep theirs.
    if (table->texts.size() >= kCapacity)
        table->texts.clear();
    QStaticText laidOut(oneLine(value));
    // Without this, Qt could take a value that looks like HTML for rich text.
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    laidOut.prepare(QTransform(), font);
    ++m_laidOut;
    return *table->texts.insert(value, laidOut);
}
