#include "CmLib/ui/report/PdfOutput.h"

#include "CmLib/ui/report/OutputError.h"
#include "CmLib/ui/report/PagePainter.h"

#include <QtCore/QSaveFile>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

namespace orv::report {

namespace {

constexpr int pdfResolution = 1200;

} // namespace

bool writePdf(const PageStream &pages, const QString &fileName, QString *error, const PageProgress &progress)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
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
        const bool written = pages.forEachPage([&](const ReportPage &page) {
            if (done > 0 && !writer.newPage())
                return false;
            paintPage(painter, page, pdfResolution);
            ++done;
            if (progress)
                progress(done, total);
            return true;
        });
        if (!written)
            return failWith(error, file.errorString());
        if (!painter.end())
            return failWith(error, file.errorString());
    }
    if (file.error() != QFileDevice::NoError)
        return failWith(error, file.errorString());
    if (!file.commit())
        return failWith(error, file.errorString());
    return true;
}

} // namespace orv::report
