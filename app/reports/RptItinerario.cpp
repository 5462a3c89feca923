/*
 * Prints the itinerary as a banded report, one detail band per row followed by the child bands
 * that apply to it. Preparation has to come first: it makes sure a transaction is running and
 * composes the header label, which the build step then copies into the page header. The layout
 * functions hold the data pointer, not values, and read the row that is current when they are
 * called. The conditions of the child bands are likewise asked while the report is being prepared.
 */
#include "app/reports/RptItinerario.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/ui/report/BandCanvas.h"
#include "CmLib/ui/report/BandedReport.h"
#include "CmLib/ui/report/PreparedReport.h"
#include "app/reports/ItineraryData.h"
#include "platform/db/Field.h"
#include "platform/firebird/IBSQL.h"

#include <QtCore/QDate>

namespace {

using orv::report::BandCanvas;
using orv::report::ReportBand;
using orv::report::smallFonts;

constexpr int left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int right = Qt::AlignRight | Qt::AlignVCenter;

const orv::report::ReportFont plain = smallFonts(7);
const orv::report::ReportFont bold = smallFonts(7, true);

// The column titles and the detail line: left edge, width, alignment.
struct Column
{
    // Shared by two tables: the titles leave field null and the details leave title null, and each
    // table's loop reads only the member it fills.
    double x, w;
    int flags;
    const char16_t *title;
    const char *field;
};

const Column titles[] = {
    {4.2, 11.0, left, u"No.", nullptr},
    {15.9, 11.0, left, u"Emissão", nullptr},
    {27.5, 11.0, left, u"Prazo", nullptr},
    {39.4, 62.0, left, u"Razão Social/Nome", nullptr},
    {102.9, 41.0, left, u"Fantasia", nullptr},
    {144.2, 20.0, left, u"Telefone", nullptr},
    {165.1, 24.0, left, u"Criador por", nullptr},
};

// The protocol number is missing here because it is drawn on its own, bold and right-aligned,
// while these columns share one font.
const Column details[] = {
    {15.9, 11.4, left, nullptr, "EMISSAO"},
    {27.5, 11.6, left, nullptr, "PRAZOLIMITE"},
    {39.4, 62.7, left, nullptr, "NOME"},
    {102.9, 41.0, left, nullptr, "FANTASIA"},
    {144.5, 20.0, left, nullptr, "TELEFONE"},
    {164.6, 25.4, left, nullptr, "CRIADOPOR"},
};

// Two-digit years; a date the list carries as missing (the zero date) prints blank.
QString shortDate(const orv::Field *field)
{
    const QDate date = field->asDate();
    if (field->isNull() || !date.isValid() || date == QDate(1899, 12, 30))
        return {};
    // 5 March 2024 prints as 05/03/24.
    return date.toString(QStringLiteral("dd/MM/yy"));
}

QString text(const ItineraryData *data, const char *name)
{
    return data->fieldByName(QLatin1String(name))->asString();
}

} // namespace

TfrmRptItinerario::TfrmRptItinerario(QObject *owner)
    : TClsReportForm(owner)
{
    setObjectName(QStringLiteral("frmRptItinerario"));
    ExistReportGraphic = true;
    qlblTitulo = QStringLiteral("ITINERÁRIO");
}

// Asks the database server for the date, so a wrong clock on the workstation does not reach the
// header. RDB$DATABASE holds exactly one row, which makes the select return one value. The query
// runs on OrvTransactionDados, which PrepareReport starts beforehand if needed.
QDate TfrmRptItinerario::ServerDate()
{
    orv::IBSQL query;
    query.setDatabase(TClsDBDataModule::Current()->dbMain);
    query.setTransaction(OrvTransactionDados);
    query.setSql(QStringLiteral("select cast('now' as DATE) as DATE_SERVER from RDB$DATABASE"));
    query.execQuery();
    const QDate date = query.value(0).toDate();
    query.close();
    return date;
}

void TfrmRptItinerario::PrepareReport()
{
    // Not the base's step: no master dataset, no OnPrepareReport.
    if (!OrvTransactionDados->active())
        OrvTransactionDados->startTransaction();
    // Composed once per preparation: a Courier set afterwards shows only after the next one.
    m_headerLabel = QStringLiteral("Emissão: ") + ServerDate().toString(QStringLiteral("dd/MM/yyyy"))
                    + QStringLiteral(" Portador:") + Courier;
}

orv::report::PreparedReport TfrmRptItinerario::BuildGraphicReport()
{
    orv::report::BandedReport report;
    report.title = qlblTitulo;
    report.margins = QMarginsF(10, 10.3, 10, 10);
    report.pageHeader = CompanyPageHeader();
    // The company's layout is copied out before it is replaced. The new function calls the copy
    // and then adds the label; calling report.pageHeader.layout from inside would call itself
    // without end.
    const auto companyHeader = report.pageHeader.layout;
    report.pageHeader.layout = [companyHeader, label = m_headerLabel](BandCanvas &canvas) {
        companyHeader(canvas);
        // The box runs from 77.3 to 188.6 and the text is right-aligned, so a longer courier name
        // grows to the left.
        canvas.text(QRectF(77.3, 6.5, 188.6 - 77.3, 4), label, bold, right);
    };
    ReportBand columnTitles;
    columnTitles.height = 5.0;
    columnTitles.layout = [](BandCanvas &canvas) {
        for (const Column &column : titles)
            canvas.text(QRectF(column.x, 0.5, column.w, 4), QString::fromUtf16(column.title), bold, column.flags);
        canvas.line(0, 4.8, canvas.width(), 4.8);
    };
    report.headerChildren.push_back(columnTitles);

    // May be null. The layouts use it without a test, which holds because the last statement then
    // prepares a report of no rows.
    const ItineraryData *data = Itinerary;
    report.detail.height = 4.5;
    report.detail.layout = [data](BandCanvas &canvas) {
        canvas.text(QRectF(0, 0.3, 14.8, 3.9), text(data, "ID"), bold, right);
        for (const Column &column : details) {
            const orv::Field *field = data->fieldByName(QLatin1String(column.field));
            // Chosen by the field's type, not its name: a column of type Date gets the short form
            // with its blank for missing dates, anything else its own text.
            const QString value = field->dataType() == orv::FieldType::Date ? shortDate(field) : field->asString();
            canvas.text(QRectF(column.x, 0.3, column.w, 3.9), value, plain, column.flags);
        }
    };

    ReportBand address;   // ChildBandAssinaturaBeforePrint
    address.height = 11.6;
    // Captures the form, so the form has to exist for as long as the report is being prepared.
    address.printIf = [this] { return PrintAddress; };
    address.layout = [data](BandCanvas &canvas) {
        canvas.text(QRectF(11.6, 0.8, 27, 3.9), QStringLiteral("Endereço"), bold, left);
        // The separators are fixed text. "Rua A", "10", "Sala 2" and "Centro" give "Rua A, 10-Sala
        // 2-Centro"; an empty part leaves its separators standing.
        canvas.text(QRectF(39.4, 0.8, 150, 3.9),
                    text(data, "ENDERECO") + QStringLiteral(", ") + text(data, "NUMERO") + QLatin1Char('-')
                        + text(data, "COMPLEMENTO") + QLatin1Char('-') + text(data, "BAIRRO"),
                    plain, left);
        canvas.text(QRectF(39.4, 5.2, 150, 3.9),
                    text(data, "CEP") + QLatin1Char(' ') + text(data, "CIDADE") + QLatin1Char('-') + text(data, "UF"), plain,
                    left);
    };
    ReportBand observation;   // ChildBandSeparatorBeforePrint
    observation.height = 7.4;
    // Trimmed first, so a note of blanks alone takes no space on the page.
    observation.printIf = [data] { return !text(data, "OBSERVACAO").trimmed().isEmpty(); };
    observation.layout = [data](BandCanvas &canvas) {
        canvas.text(QRectF(11.6, 0.8, 27, 3.9), QStringLiteral("Observação"), bold, left);
        // Wrapped inside a box 6.4 high; the band has a fixed height of 7.4 and does not grow with
        // the text.
        canvas.text(QRectF(39.4, 0.8, 150, 6.4), text(data, "OBSERVACAO"), plain, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    };
    ReportBand signature;   // ChildBand2BeforePrint
    signature.height = 16.7;
    signature.printIf = [this] { return PrintSignature; };
    signature.layout = [](BandCanvas &canvas) {
        // The two slashes stand above the first line, which runs from 2.1 to 34.1, and divide it
        // into day, month and year to be filled in by hand.
        canvas.text(QRectF(12.0, 7.0, 2, 3.9), QStringLiteral("/"), plain, left);
        canvas.text(QRectF(21.0, 7.0, 2, 3.9), QStringLiteral("/"), plain, left);
        const struct {
            double from, to;
            const char16_t *caption;
        } fields[] = {{2.1, 34.1, u"Data Recebimento"}, {39.2, 137.8, u"Nome (por extenso)"}, {142.9, 186.5, u"Visto"}};
        // Each field is a line to write on at 11.2 with its caption just below at 11.6, both
        // starting at the same left edge.
        for (const auto &field : fields) {
            canvas.line(field.from, 11.2, field.to, 11.2);
            canvas.text(QRectF(field.from, 11.6, field.to - field.from, 3.9), QString::fromUtf16(field.caption), bold, left);
        }
    };
    ReportBand separator;
    separator.height = 1.5;
    separator.layout = [](BandCanvas &canvas) { canvas.line(0, 0.75, canvas.width(), 0.75, 0.2, Qt::gray); };
    // The order of this list is the order under each detail line. The bands are copied into it, so
    // anything set on them later would have no effect.
    report.detailChildren = {address, observation, signature, separator};
    report.pageFooter = CompanyPageFooter();

    return data ? report.prepare(*Itinerary) : report.prepare(0, [](int) {});
}
