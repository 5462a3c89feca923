/*
 * Answers questions about a PDF by running a poppler tool for each call and parsing what it
 * prints; nothing is cached between calls. Sizes and word boxes are converted from points to
 * millimetres. words() supplies the boxes that rows() groups into lines and that find() filters,
 * while text() and lines() take pdftotext's plain output. A tool that fails, or is not installed,
 * throws a runtime_error from whichever method needed it.
 */
#include "tests/support/PdfProbe.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QImage>

#include <stdexcept>

namespace orv::test {

namespace {

// A point is 1/72 inch and an inch 25.4 mm, so 595.276 pts divided by this 2.8346 gives 210 mm.
constexpr double pointsPerMillimetre = 72.0 / 25.4;

QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished() is false after 60 s and also when the program could not start, so a
    // missing tool ends here too, with its command line in the message.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(QString(program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ")
                                         + QString::fromLocal8Bit(process.readAllStandardError()))
                                     .toStdString());
    return process.readAllStandardOutput();
}

QString pdfInfo(const QString &file, int page, const QString &key)
{
    const QString info = QString::fromUtf8(
        run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                        QString::number(page), file}));
    // The key is escaped because it is matched literally, and the multiline option lets ^ and $
    // match at each line of the output instead of only at its ends.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(info);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

} // namespace

QString normalizedText(const QString &text)
{
    return text.simplified();
}

PdfProbe::PdfProbe(QString pdfFile)
    : m_file(std::move(pdfFile))
{
}

int PdfProbe::pageCount() const
{
    return pdfInfo(m_file, 1, QStringLiteral("Pages")).toInt();
}

// pdfinfo right-aligns the page number in four columns, so the key is padded the same way or it
// would not match. A page without such a line gives an invalid size.
QSizeF PdfProbe::pageSize(int page) const
{
    // "Page    1 size: 595.276 x 841.89 pts (A4)"
    const QString size = pdfInfo(m_file, page, QStringLiteral("Page %1 size").arg(page, 4));
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("([0-9.]+) x ([0-9.]+) pts")).match(size);
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toDouble() / pointsPerMillimetre, match.captured(2).toDouble() / pointsPerMillimetre};
}

QString PdfProbe::text(int page) const
{
    QStringList arguments;
    // Without -f and -l pdftotext converts the whole file; the final "-" sends the text to
    // standard output.
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << m_file << QStringLiteral("-");
    return normalizedText(QString::fromUtf8(run(QStringLiteral("pdftotext"), arguments)));
}

QStringList PdfProbe::lines(int page) const
{
    const QString text = QString::fromUtf8(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                          QStringLiteral("-l"), QString::number(page), m_file, QStringLiteral("-")}));
    QStringList lines;
    // Trimming also drops the form feed pdftotext puts at the end of a page, which would otherwise
    // count as a line.
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

QList<PdfWord> PdfProbe::words() const
{
    // <page width=".." height=".."><word xMin=".." yMin=".." xMax=".." yMax="..">text</word>
    QXmlStreamReader xml(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), m_file, QStringLiteral("-")}));
    QList<PdfWord> words;
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            // The page elements carry no number, so they are counted in document order.
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const auto at = [&](const char *name) {
                return xml.attributes().value(QLatin1String(name)).toDouble() / pointsPerMillimetre;
            };
            PdfWord word;
            word.page = page;
            word.box = QRectF(QPointF(at("xMin"), at("yMin")), QPointF(at("xMax"), at("yMax")));
            // This moves the reader on to the closing tag, where the attributes are gone, so the
            // box has to be read first.
            word.text = xml.readElementText();
            words << word;
        }
    }
    return words;
}

QStringList PdfProbe::rows(int page) const
{
    QList<PdfWord> onPage;
    for (const PdfWord &word : words())
        if (word.page == page)
            onPage << word;
    std::stable_sort(onPage.begin(), onPage.end(),
                     [](const PdfWord &a, const PdfWord &b) { return a.box.center().y() < b.box.center().y(); });
    QList<QList<PdfWord>> lines;
    for (const PdfWord &word : onPage) {
        // Each word is measured against the first word of the row, not the previous one, so small
        // steps cannot add up. Centres at 10.0, 10.8 and 11.2 mm give two rows: 11.2 is 1.2 mm
        // below 10.0, though only 0.4 below 10.8.
        if (lines.isEmpty() || word.box.center().y() - lines.last().first().box.center().y() > 1.0)
            lines.append(QList<PdfWord>());
        lines.last() << word;
    }
    QStringList rows;
    for (QList<PdfWord> &line : lines) {
        // Words within a row may still differ slightly in height, so the vertical sort alone does
        // not put them left to right.
        std::stable_sort(line.begin(), line.end(), [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
        QStringList texts;
        for (const PdfWord &word : line)
            texts << word.text;
        rows << texts.join(QLatin1Char(' '));
    }
    return rows;
}

// The text has to equal a whole word as pdftotext splits them, so a phrase with a blank finds
// nothing. Page 0 searches every page.
QList<PdfWord> PdfProbe::find(const QString &text, int page) const
{
    QList<PdfWord> found;
    for (const PdfWord &word : words())
        if (word.text == text && (page == 0 || word.page == page))
            found << word;
    return found;
}

QImage PdfProbe::render(int page, int dpi) const
{
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    // With -singlefile pdftoppm adds no page number to the name, so the picture is exactly the
    // prefix plus ".png".
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"), m_file, prefix});
    // The picture is loaded into memory here, before the temporary folder and its file are removed
    // on return.
    return QImage(prefix + QStringLiteral(".png"));
}

} // namespace orv::test
