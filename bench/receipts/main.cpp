// Protocol receipts to PDF: 100, 1,000 and 10,000 protocols of one courier, 5 documents each,
// two copies, to one file, without and with a background picture, to see that the cost per
// receipt stays the same; then the 10,000 again in a fresh process of their own, whose peak
// memory is the figure a user meets. Prints the figures and one goal line per goal. Run by
// hand:
//   build/bin/bench_receipts
// (needs build/bin/orv-demodb, built with the tests); figures go into docs/performance.md.
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/ui/report/PageStream.h"
#include "app/reports/RptProtocolo.h"
#include "bench/common/Arguments.h"
#include "bench/common/GoalLine.h"
#include "bench/common/ProcessCpu.h"
#include "bench/common/ProcessMemory.h"
#include "platform/firebird/IBSQL.h"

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
constexpr int sizes[] = {100, 1000, 10000};
constexpr int protocols = 10000;
constexpr int documentsEach = 5;
// Best of several rounds, the three sizes in turn, so that all see the same load of the
// shared machine; the shortest run is the most easily disturbed and the cheapest, so it has
// the most.
constexpr int roundsOf(int count)
{
    return count >= 10000 ? 2 : count >= 1000 ? 4 : 10;
}

// The machine's load average over the last minute, as the kernel counts it.
QByteArray loadAverage()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    load.open(QIODevice::ReadOnly);
    return load.readAll().split(' ').value(0);
}

// A line of the process's status, in megabytes.
double statusMegabytes(const char *key)
{
    return double(processStatusBytes(key)) / (1024.0 * 1024.0);
}

// The pages laid out and dropped, without a paint device.
class TimedReceipt : public TfrmRptProtocolo
{
public:
    int layout()
    {
        int pages = 0;
        GraphicPages()->forEachPage([&pages](const orv::report::ReportPage &) { return ++pages > 0; });
        return pages;
    }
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

QStringList protocolIds(int count)
{
    QStringList ids;
    for (int id = firstProtocol; id < firstProtocol + count; ++id)
        ids << QString::number(id);
    return ids;
}

Run printReceipts(int count, const QString &file)
{
    const QStringList ids = protocolIds(count);
    Run run;
    {
        TimedReceipt report;
        report.ProtocolIds = ids;
        const double start = processCpuSeconds();
        report.PrepareReport();
        run.pages = report.layout();
        run.layout = processCpuSeconds() - start;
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


// A fresh process that opens the database and prints the receipts straight to a PDF file:
// its resident set once the database is open and its peak, counted from its start.
int memoryRun(const QString &database, int count, const QString &file)
{
    std::unique_ptr<TClsDBDataModule> module{TClsDataModule::Create<TClsDBDataModule>(nullptr)};
    module->dbMain->setDatabaseName(database);
    module->dbMain->open();
    module->CmSQLGlobals->UsuarioID = 1;
    module->CmSQLGlobals->ModuloID = 10;
    const double opened = statusMegabytes("VmRSS:");
    TfrmRptProtocolo report;
    report.ProtocolIds = protocolIds(count);
    if (!report.SaveGraphicAsPDF(file)) {
        std::fprintf(stderr, "falhou: %s\n", qPrintable(report.LastError()));
        return 1;
    }
    std::printf("%.1f %.1f\n", opened, statusMegabytes("VmHWM:"));
    return 0;
}

struct FreshRun
{
    double opened = -1;   // MB resident with the database open
    double peak = -1;     // MB at the peak; negative when the run failed
};

FreshRun freshRun(const QString &database, int count, const QString &file)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--memory-run"), database, QString::number(count), file});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s", child.readAllStandardError().constData());
        return {};
    }
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    return {figures.value(0).toDouble(), figures.value(1).toDouble()};
}

} // namespace

int main(int argc, char *argv[])
{
    // "--memory-run database count file" is the other side of freshRun.
    if (argc == 5 && qstrcmp(argv[1], "--memory-run") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return memoryRun(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]).toInt(),
                         QString::fromLocal8Bit(argv[4]));
    }
    const Arguments arguments(argc, argv,
                              "bench_receipts\n"
                              "100, 1,000 and 10,000 two-copy receipts to one PDF, without and with a background\n"
                              "picture, and the peak memory of a fresh process printing 10,000, with goal lines.\n"
                              "Needs orv-demodb beside it (built with the tests).",
                              0);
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
    const QString file = folder.filePath(QStringLiteral("recibos.pdf"));
    std::unique_ptr<TClsDBDataModule> module{TClsDataModule::Create<TClsDBDataModule>(nullptr)};
    module->dbMain->setDatabaseName(database);
    module->dbMain->open();
    module->CmSQLGlobals->UsuarioID = 1;
    module->CmSQLGlobals->ModuloID = 10;
    addProtocols(*module);
    // The fresh process needs the database to itself.
    module->dbMain->close();
    const FreshRun freshThousand = freshRun(database, 1000, file);
    const FreshRun fresh = freshRun(database, protocols, file);
    module->dbMain->open();

    std::printf("load average at the start: %s\n", loadAverage().constData());
    std::printf("%-38s %9s %9s %7s %9s %10s\n", "run (two copies, 5 documents each)", "CPU s", "layout s", "sheets",
                "ms/recibo", "PDF KB");
    bool allMet = true;
    for (const bool background : {false, true}) {
        setBackground(*module, background);
        Run best[std::size(sizes)];
        for (int round = 0; round < roundsOf(sizes[0]); ++round)
            for (std::size_t s = 0; s < std::size(sizes); ++s)
                if (round < roundsOf(sizes[s]))
                    keepBest(best[s], printReceipts(sizes[s], file), round == 0);
        double spread = 0;
        const double perFirst = best[0].whole / sizes[0];
        for (std::size_t s = 0; s < std::size(sizes); ++s) {
            const Run &run = best[s];
            const double per = run.whole / sizes[s];
            spread = std::max(spread, std::abs(per - perFirst) / perFirst);
            std::printf("%6d receipts, %-21s %9.3f %9.3f %7d %9.3f %10lld\n", sizes[s],
                        background ? "background picture" : "no background", run.whole, run.layout, run.pages,
                        1000.0 * per, run.bytes / 1024);
        }
        const Run &thousand = best[1];
        std::printf("  layout share of the 1,000 run: %.0f %%\n", 100.0 * thousand.layout / thousand.whole);
        const bool whole = thousand.whole <= 5.0, linear = spread <= 0.15, layout = thousand.layout <= thousand.whole / 3;
        printGoal(background ? "receipts-1000-background-cpu" : "receipts-1000-cpu",
                  QString::asprintf("%.2f s", thousand.whole), "<= 5 s", whole);
        printGoal(background ? "receipt-time-spread-background" : "receipt-time-spread",
                  QString::asprintf("%.1f %%", 100.0 * spread), "<= 15 %", linear);
        printGoal(background ? "layout-share-background" : "layout-share",
                  QString::asprintf("%.0f %%", 100.0 * thousand.layout / thousand.whole), "<= 33 %", layout);
        allMet = allMet && whole && linear && layout;
    }
    std::printf("memory of a fresh process printing to PDF: %.1f MB resident with the database open; peak %.1f MB "
                "at 1,000 receipts, %.1f MB at 10,000 (%.1f KB a receipt between them)\n",
                fresh.opened, freshThousand.peak, fresh.peak, (fresh.peak - freshThousand.peak) * 1024 / 9000);
    const bool memory = fresh.peak >= 0 && fresh.peak <= 150;
    printGoal("receipt-memory", QString::asprintf("%.1f MB", fresh.peak), "<= 150 MB", memory);
    std::printf("load average at the end: %s\n", loadAverage().constData());
    return allMet && memory ? 0 : 1;
}
