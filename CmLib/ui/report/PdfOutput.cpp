#include "PdfOutput.h"

#include "PagePainter.h"
#include "PreparedReport.h"

#include <QtCore/QSaveFile>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

namespace orv::report {

namespace {

constexpr int pdfResolution = 1200;

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool writePdf(const PreparedReport &report, const QString &fileName, QString *error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setResolution(pdfResolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("Zaza"));
        QPainter painter;
        if (!painter.begin(&writer))
            return fail(error, QStringLiteral("Não foi possível iniciar o arquivo PDF."));
        for (int i = 0; i < report.pageCount(); ++i) {
            if (i > 0 && !writer.newPage())
                return fail(error, file.errorString());
            paintPage(painter, report.pages[std::size_t(i)], pdfResolution);
        }
        if (!painter.end())
            return fail(error, file.errorString());
    }
    if (file.error() != QFileDevice::NoError)
        return fail(error, file.errorString());
    if (!file.commit())
        return fail(error, file.errorString());
    return true;
}

} // namespace orv::report
