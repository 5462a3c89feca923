#pragma once

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QImage;

namespace orv::test {

// A word poppler found on a page, with its box in millimetres from the page's top left corner.
struct PdfWord
{
    int page = 0;   // from 1
    QString text;
    QRectF box;
};

// Reads a PDF back through poppler's command-line tools (pdftotext, pdftoppm, pdfinfo), as a
// person checking a printed file would.
class PdfProbe
{
public:
    explicit PdfProbe(QString pdfFile);

    int pageCount() const;
    // Page size in millimetres.
    QSizeF pageSize(int page = 1) const;
    // The text of one page (0: every page), spaces and line ends collapsed to single blanks.
    QString text(int page = 0) const;
    // The texts of one page, one per line as poppler reads them in layout mode, trimmed.
    QStringList lines(int page) const;
    // The words of a page grouped by the line they stand on (centres within 1 mm), left to
    // right, top to bottom: a table's rows as a reader sees them.
    QStringList rows(int page) const;
    // Every word with its box.
    QList<PdfWord> words() const;
    // The words of a page that equal the text, in reading order.
    QList<PdfWord> find(const QString &word, int page = 0) const;
    // A page as a picture at the resolution.
    QImage render(int page, int dpi) const;

private:
    QString m_file;
};

// Blanks runs of white space into single blanks and trims.
QString normalizedText(const QString &text);

} // namespace orv::test
