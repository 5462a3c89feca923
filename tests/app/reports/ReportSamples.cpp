// Writes sample pages of the desktop program's reports from a database, to look at:
//   orv-report-samples <database> <folder> [picture]
// receipt.pdf (protocols 1 and 2, one copy), receipt-two-copies.pdf (protocols 5 and 9, two
// copies; with a picture file, that picture is first stored as the company's background),
// receipt-text.txt (the text form), itinerary.pdf (courier 3, address and signature).

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/ui/report/PreviewPresenter.h"
#include "CmLib/ui/report/TextDocument.h"
#include "app/reports/ItineraryData.h"
#include "app/reports/RptItinerario.h"
#include "app/reports/RptProtocolo.h"
#include "platform/firebird/IBSQL.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <memory>

namespace {

// Stands in for the preview window, so that PreviewText() ends in a UTF-8 file; a graphic preview
// is ignored.
class TextToFile : public orv::report::PreviewPresenter
{
public:
    explicit TextToFile(QString file) : m_file(std::move(file)) {}
    void showGraphic(const orv::report::PreparedReport &) override {}
    void showText(const orv::report::TextDocument &document) override
    {
        QFile out(m_file);
        if (out.open(QIODevice::WriteOnly))
            out.write(document.plainText().toUtf8());
    }

private:
    QString m_file;
};

// Lays out the receipts of the given protocols and answers whether the PDF was saved.
bool receipt(const QStringList &ids, bool oneCopy, const QString &file)
{
    TfrmRptProtocolo report;
    report.ProtocolIds = ids;
    report.OneCopy = oneCopy;
    return report.SaveGraphicAsPDF(file);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as an argument: 3 means database and folder, 4 adds the picture.
    // Wrong usage exits with 2, a failed sample with 1.
    if (args.size() != 3 && args.size() != 4) {
        std::fprintf(stderr, "uso: orv-report-samples <banco> <pasta> [imagem]\n");
        return 2;
    }
    const QString folder = args[2] + QLatin1Char('/');
    // Declared before the reports, so it is destroyed after them and the connection outlives their
    // use of it.
    std::unique_ptr<TClsDBDataModule> module{TClsDataModule::Create<TClsDBDataModule>(nullptr)};
    module->dbMain->setDatabaseName(args[1]);
    module->dbMain->open();
    module->CmSQLGlobals->UsuarioID = 1;
    module->CmSQLGlobals->ModuloID = 10;

    // Made before the picture is stored, so this sample shows the background the database came
    // with.
    bool ok = receipt({"1", "2"}, true, folder + QStringLiteral("receipt.pdf"));
    if (args.size() == 4) {
        QFile picture(args[3]);
        if (!picture.open(QIODevice::ReadOnly))
            return 1;
        // The update is committed, so the database given on the command line keeps the new picture
        // after the run. Use a copy if the old one matters.
        module->trMain->startTransaction();
        orv::IBSQL update;
        update.setDatabase(module->dbMain);
        update.setTransaction(module->trMain);
        update.setSql(QStringLiteral("update DADOS_EMPRESA set BINARIO = :B, BINARIO_EXT = :E where ID = 1"));
        update.setParam(QStringLiteral("B"), picture.readAll());
        // The extension is stored with its dot, and suffix() takes only what follows the last dot:
        // "fundo.v2.jpg" gives ".jpg".
        update.setParam(QStringLiteral("E"), QString(QLatin1Char('.') + QFileInfo(args[3]).suffix()));
        update.execQuery();
        module->trMain->commit();
    }
    // The call stands to the left of && so that it runs even when an earlier sample failed; ok
    // then still remembers that failure. With the operands swapped, one failure would skip the
    // samples after it.
    ok = receipt({"5", "9"}, false, folder + QStringLiteral("receipt-two-copies.pdf")) && ok;
    TextToFile text(folder + QStringLiteral("receipt-text.txt"));
    // Only the address of this local object is handed over. It has to stay installed until
    // PreviewText() returns, and is taken out again below before the object goes out of scope.
    orv::report::setPreviewPresenter(&text);
    TfrmRptProtocolo textReport;
    textReport.ProtocolIds = {"3"};
    textReport.OneCopy = true;
    ok = textReport.PreviewText() && ok;
    orv::report::setPreviewPresenter(nullptr);

    ItineraryData itinerary;
    ReadItinerary(module->dbMain, module->trMain, 3, itinerary);
    TfrmRptItinerario route;
    // The report is given a pointer to the list, so the list must be filled first and outlive the
    // report; being declared earlier, it does.
    route.Itinerary = &itinerary;
    route.Courier = QStringLiteral("Carlos Nascimento");
    route.PrintAddress = true;
    route.PrintSignature = true;
    ok = route.SaveGraphicAsPDF(folder + QStringLiteral("itinerary.pdf")) && ok;
    return ok ? 0 : 1;
}
