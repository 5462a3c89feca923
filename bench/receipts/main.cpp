// Protocol receipts to PDF: 1,000 protocols of one courier, 5 documents each, two copies, to
// one file, without and with a background picture; and the same for 100 protocols, to see
// that the cost grows linearly. Prints the figures and one goal line per goal. Run by hand:
//   build/bin/bench_receipts
// (needs build/bin/orv-demodb, built with the tests); figures go into docs/performance.md.
#include "ClsDBDataModule.h"
#include "GoalLine.h"
#include "CmSQLGlobals.h"
#include "IBSQL.h"
#include "OrvIBDatabase.h"
#include "OrvIBTransaction.h"
#include "PdfOutput.h"
#include "PreparedReport.h"
#include "ProcessCpu.h"
#include "RptProtocolo.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <cstdio>
#include <memory>

namespace {

constexpr int firstProtocol = 10000;
constexpr int protocols = 1000;
constexpr int documentsEach = 5;
// Best of several rounds, the short and the long run in turn, so that both see the same load
// of the shared machine.
constexpr int rounds = 5;


// The resident set's high-water mark, in megabytes.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// The layout on its own, without a paint device.
class TimedReceipt : public TfrmRptProtocolo
{
public:
    orv::report::PreparedReport layout() { return BuildGraphicReport(); }
};

void addProtocols(TClsDBDataModule &module)
{
    TOrvIBTransaction *transaction = module.trMain;
    transaction->startTransaction();
    orv::IBSQL protocol;
    protocol.setDatabase(module.dbMain);
    protocol.setTransaction(transaction);
    protocol.setSql(QStringLiteral(
        "insert into PROTOCOLODIGI (ID, STATUS, CLIENTEID, CRIADOPOR, EMISSAO, PRAZOLIMITE, DESTINATARIO, OBSERVACAO, "
        "NAO_CLIENTE, RETIRADA, VODA_PORTADORID) values (:ID, 1, :CLIENTE, 2, current_date, current_date + 5, "
        "'Recepção', 'Entregar no balcão', 'F', 'N', 3)"));
    orv::IBSQL document;
    document.setDatabase(module.dbMain);
    document.setTransaction(transaction);
    document.setSql(QStringLiteral(
        "insert into PROTOCOLODIGI_DOC (PROTOCOLODIGIID, DOCUMENTOID, REFERENCIA, VENCIMENTO, VALOR, RETORNAR, "
        "OBSERVACAO) values (:ID, :DOCUMENTO, current_date - 30, current_date + 10, :VALOR, 'N', :NOTA)"));
    for (int id = firstProtocol; id < firstProtocol + protocols; ++id) {
        protocol.setParam(QStringLiteral("ID"), id);
        protocol.setParam(QStringLiteral("CLIENTE"), 1 + id % 8);
        protocol.execQuery();
        for (int d = 0; d < documentsEach; ++d) {
            document.setParam(QStringLiteral("ID"), id);
            document.setParam(QStringLiteral("DOCUMENTO"), 1 + d);
            document.setParam(QStringLiteral("VALOR"), 100.0 * d + id % 97);
            document.setParam(QStringLiteral("NOTA"), d == 4 ? QVariant(QStringLiteral("Conferir a assinatura")) : QVariant());
            document.execQuery();
        }
    }
    transaction->commit();
}

void setBackground(TClsDBDataModule &module, bool on)
{
    QByteArray jpeg;
    if (on) {
        QImage picture(670, 320, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(200 + x % 40, 210 + y % 30, 230));
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPG");
    }
    module.trMain->startTransaction();
    orv::IBSQL update;
    update.setDatabase(module.dbMain);
    update.setTransaction(module.trMain);
    update.setSql(QStringLiteral("update DADOS_EMPRESA set BINARIO = :B, BINARIO_EXT = :E where ID = 1"));
    update.setParam(QStringLiteral("B"), on ? QVariant(jpeg) : QVariant());
    update.setParam(QStringLiteral("E"), on ? QStringLiteral(".jpg") : QString());
    update.execQuery();
    module.trMain->commit();
}

struct Run
{
    double whole = 0;     // CPU seconds: reading, layout and PDF
    double layout = 0;    // CPU seconds of the layout alone (reading and pages, no paint device)
    int pages = 0;
    qint64 bytes = 0;
};

Run printReceipts(int count, const QString &file)
{
    QStringList ids;
    for (int id = firstProtocol; id < firstProtocol + count; ++id)
        ids << QString::number(id);
    Run run;
    {
        TimedReceipt report;
        report.ProtocolIds = ids;
        const double start = processCpuSeconds();
        report.PrepareReport();
        const orv::report::PreparedReport pages = report.layout();
        run.layout = processCpuSeconds() - start;
        run.pages = pages.pageCount();
    }
    TfrmRptProtocolo report;
    report.ProtocolIds = ids;
    const double start = processCpuSeconds();
    if (!report.SaveGraphicAsPDF(file))
        std::fprintf(stderr, "falhou: %s\n", qPrintable(report.LastError()));
    run.whole = processCpuSeconds() - start;
    run.bytes = QFileInfo(file).size();
    return run;
}

void keepBest(Run &chosen, const Run &run, bool first)
{
    if (first || run.whole < chosen.whole) {
        chosen.whole = run.whole;
        chosen.pages = run.pages;
        chosen.bytes = run.bytes;
    }
    if (first || run.layout < chosen.layout)
        chosen.layout = run.layout;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("bench.gdb"));
    QProcess maker;
    maker.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orv-demodb"), {database});
    if (!maker.waitForFinished(300000) || maker.exitCode() != 0) {
        std::fprintf(stderr, "orv-demodb falhou (construa com os testes)\n");
        return 1;
    }
    std::unique_ptr<TClsDBDataModule> module{TClsDataModule::Create<TClsDBDataModule>(nullptr)};
    module->dbMain->setDatabaseName(database);
    module->dbMain->open();
    module->CmSQLGlobals->UsuarioID = 1;
    module->CmSQLGlobals->ModuloID = 10;
    addProtocols(*module);

    const QString file = folder.filePath(QStringLiteral("recibos.pdf"));
    printReceipts(100, file);   // warm up: fonts, caches
    const double memoryBefore = peakMegabytes();

    std::printf("%-38s %9s %9s %7s %9s %10s\n", "run (two copies, 5 documents each)", "CPU s", "layout s", "pages",
                "ms/recibo", "PDF KB");
    bool allMet = true;
    for (const bool background : {false, true}) {
        setBackground(*module, background);
        Run hundred, thousand;
        for (int round = 0; round < rounds; ++round) {
            keepBest(hundred, printReceipts(100, file), round == 0);
            keepBest(thousand, printReceipts(protocols, file), round == 0);
        }
        for (const auto &[count, run] : {std::pair{100, hundred}, std::pair{protocols, thousand}})
            std::printf("%5d receipts, %-22s %9.3f %9.3f %7d %9.3f %10lld\n", count,
                        background ? "background picture" : "no background", run.whole, run.layout, run.pages,
                        1000.0 * run.whole / count, run.bytes / 1024);
        const double perHundred = hundred.whole / 100, perThousand = thousand.whole / protocols;
        const double spread = std::abs(perThousand - perHundred) / perHundred;
        std::printf("  time per receipt, 1,000 against 100: %+.1f %%; layout share of the run: %.0f %%\n",
                    100.0 * (perThousand - perHundred) / perHundred, 100.0 * thousand.layout / thousand.whole);
        const bool whole = thousand.whole <= 5.0, linear = spread <= 0.15, layout = thousand.layout <= thousand.whole / 3;
        printGoal(background ? "receipts-1000-background-cpu" : "receipts-1000-cpu",
             QString::asprintf("%.2f s", thousand.whole), "<= 5 s", whole);
        printGoal(background ? "receipt-time-spread-background" : "receipt-time-spread",
             QString::asprintf("%.1f %%", 100.0 * spread), "<= 15 %", linear);
        printGoal(background ? "layout-share-background" : "layout-share",
             QString::asprintf("%.0f %%", 100.0 * thousand.layout / thousand.whole), "<= 33 %", layout);
        allMet = allMet && whole && linear && layout;
    }
    const double growth = peakMegabytes() - memoryBefore;
    std::printf("memory: peak resident set grew %.1f MB over the runs\n", growth);
    printGoal("memory-growth", QString::asprintf("%.1f MB", growth), "<= 150 MB", growth <= 150);
    allMet = allMet && growth <= 150;
    return allMet ? 0 : 1;
}
