/*
 * Joins the pages' lines into one string, without the blanks that pad each line to the grid's
 * width.
 */
#include "CmLib/ui/report/TextDocument.h"

#include <QtCore/QStringList>

namespace orv::report {

QString TextDocument::plainText() const
{
    QStringList lines;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // The separator is as wide as the page it precedes.
        if (p > 0)
            lines << QString(pages[p].columnCount(), QLatin1Char('-'));
        for (int i = 0; i < pages[p].lineCount(); ++i) {
            QString line = pages[p].line(i);
            while (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
            lines << line;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace orv::report
