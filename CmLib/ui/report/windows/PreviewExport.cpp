/*
 * Builds the save dialog's filter strings and the bytes of the chosen export. One table supplies
 * both for graphic reports, so a filter's position in the dialog selects its export function.
 */
#include "CmLib/ui/report/windows/PreviewExport.h"

#include "CmLib/ui/report/ReportExport.h"
#include "CmLib/ui/report/TextDocument.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QStringList>

#include <iterator>

namespace orv::report {

namespace {

struct ExportFilter
{
    const char16_t *caption;
    const char16_t *pattern;
    QByteArray (*bytes)(const PreparedReport &);
};

// The order matters: index 1 is the first entry, which also serves as the text report's filter and
// as the fallback for an index out of range.
constexpr ExportFilter graphicFilters[] = {
    {u"Texto (*.txt)", u"*.txt", exportText},
    {u"CSV - separado por vírgulas (*.csv)", u"*.csv", exportCsv},
    {u"Planilha do Excel (*.xls)", u"*.xls", exportSpreadsheet},
    {u"Rich Text (*.rtf)", u"*.rtf", exportRichText},
};

} // namespace

QString graphicExportFilter()
{
    QStringList parts;
    for (const ExportFilter &filter : graphicFilters)
        parts << QString::fromUtf16(filter.caption) << QString::fromUtf16(filter.pattern);
    return parts.join(u'|');
}

QString textExportFilter()
{
    return QString::fromUtf16(graphicFilters[0].caption) + u'|' + QString::fromUtf16(graphicFilters[0].pattern);
}

QByteArray graphicExportBytes(const PreparedReport &report, int filterIndex)
{
    if (filterIndex < 1 || filterIndex > int(std::size(graphicFilters)))
        filterIndex = 1;
    return graphicFilters[filterIndex - 1].bytes(report);
}

QByteArray textExportBytes(const TextDocument &document)
{
    QString text = document.plainText();
    // The plain text separates lines with a bare line feed and has none after the last, hence the
    // extra line end below.
    text.replace(u'\n', QStringLiteral("\r\n"));
    return toWindows1252(text) + "\r\n";
}

} // namespace orv::report
