#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QStaticText>

#include <vector>

// The cells' texts laid out once: a text painted again (every repaint, a scroll back) is not
// shaped again, which is most of what painting a cell costs. One table a font; a full table
// starts over.
class CellTextCache
{
public:
    // The text on one line (line breaks as spaces), laid out in the font.
    const QStaticText &text(const QString &value, const QFont &font);
    // How many texts the cache has laid out so far: what a repaint shaped again.
    qsizetype laidOut() const { return m_laidOut; }

private:
    static constexpr qsizetype kCapacity = 4096;

    struct Table {
        QFont font;
        QHash<QString, QStaticText> texts;
    };
    std::vector<Table> m_tables;
    qsizetype m_laidOut = 0;
};
