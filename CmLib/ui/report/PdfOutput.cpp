#include "PdfOutput.h"

#include "OutputError.h"
#include "PagePainter.h"
#include "PreparedReport.h"

#include <QtCore/QSaveFile>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

namespace orv::report {

namespace {

constexpr int pdfResolution = 1200;

} // namespace

bool writePdf(const PreparedReport &report, const QString &fileName, QString *error, const PageProgress &progress)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return failWith(error, file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setResolution(pdfResolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("Zaza"));
        QPainter painter;
        if (!painter.begin(&writer))
            return failWith(error, QStringLiteral("Não foi possível iniciar o arquivo PDF."));
        for (int i = 0; i < report.pageCount(); ++i) {
            if (i > 0 && !writer.newPage())
                return failWith(error, file.errorString());
            paintPage(painter, report.pages[std::size_t(i)], pdfResolution);
            if (progress)
                progress(i + 1, report.pageCount());
        }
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
