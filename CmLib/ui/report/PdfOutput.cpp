/*
 * Streams report pages into a PDF through a FileSaver, painting them one by one with paintPage.
 * The writer and painter live in an inner block, so that both are finished with the file before
 * commit puts it in place. A failure inside the block returns without reaching commit.
 */
#include "CmLib/ui/report/PdfOutput.h"

#include "CmLib/ui/report/OutputError.h"
#include "CmLib/ui/report/PagePainter.h"
#include "platform/rtl/FileSaver.h"

#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

namespace orv::report {

namespace {

// Used both for the writer and for paintPage; the two must agree or the page would come out at the
// wrong size.
constexpr int pdfResolution = 1200;

} // namespace

bool writePdf(const PageStream &pages, const QString &fileName, QString *error, const PageProgress &progress)
{
    FileSaver file(fileName);
    if (!file.open())
        return failWith(error, file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setResolution(pdfResolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(pages.title());
        writer.setCreator(QStringLiteral("Zaza"));
        QPainter painter;
        if (!painter.begin(&writer))
            return failWith(error, QStringLiteral("Não foi possível iniciar o arquivo PDF."));
        const int total = progress ? pages.pageCount() : 0;
        int done = 0;
        // A disk that is full ends the run at the page where it filled, not after the last.
        const bool written = pages.forEachPage([&](const ReportPage &page) {
            // Beginning the painter already opens the first page, so newPage runs only from the
            // second on; calling it each time would leave an empty first sheet.
            if (file.failed() || (done > 0 && !writer.newPage()))
                return false;
            paintPage(painter, page, pdfResolution);
            ++done;
            if (progress)
                progress(done, total);
            return true;
        });
        // end() stands first so that it runs even after a stopped walk. The file's own error is
        // preferred as the reason, since a full disk explains more than the general message.
        if (!painter.end() || !written)
            return failWith(error, file.failed() ? file.errorString() : QStringLiteral("Não foi possível gerar o arquivo PDF."));
    }
    if (!file.commit())
        return failWith(error, file.errorString());
    return true;
}

} // namespace orv::report
