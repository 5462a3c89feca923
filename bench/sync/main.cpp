// sync: the cost of one whole HotSync as the signatures it takes back grow, 50, 500 and
// 5,000 of them. A demo database gets 10,000 attachments and twice as many protocols of
// courier 3; the handheld holds half of them signed. One sync (in this process, on the
// stand-in libraries and the real Skrivo) takes the signed ones back and loads the courier's
// other open ones. Then the same inserts and updates run directly on a copy of the database
// as it was, and the sync's other parts run alone: Skrivo on the sync's copy of the table,
// stamping its bitmaps, and the handheld tables read and written through the conduit
// framework. A sync and its bare database work are measured as a pair in each run (the ratio
// is information); stamping is measured at the three sizes in turn, each turn giving its own
// ratio of the per-signature cost at 5,000 to that at 50; the largest sync's peak memory is
// set against the summary bitmap it saved. Figures are wall time and the CPU time of the
// process and the programs it runs (a loaded machine moves the first).

#include "conduit/Dados.h"
#include "conduit/SignatureStamp.h"

#include "bench/common/Arguments.h"
#include "bench/common/GoalLine.h"
#include "bench/common/Median.h"
#include "bench/common/ProcessMemory.h"
#include "bench/sync/Office.h"
#include "components/pfg/ConduitEntryPoints.h"
#include "components/pfg/VodaFields.h"
#include "components/pfg/VodaRemoteTable.h"
#include "conduit/ProtocolDatabases.h"
#include "platform/process/GuiPlatform.h"
#include "platform/process/ShellOpener.h"

#include "CmLib/core/data/CmIBSQL.h"
#include "CmLib/core/framework/MD5.h"
#include "CmLib/core/framework/OrvRun.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBTransaction.h"
#include "platform/process/CommandLine.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int kAttachments = 10000;
constexpr int kSizes[] = {50, 500, 5000};   // signed protocols taken back, as many open ones loaded
constexpr int kFirstProtocol = 1001;
constexpr int kCourier = 3;
constexpr int kRuns = 3;

// Wall time and the CPU time of this process and the programs it ran, in milliseconds.
struct Cost
{
    double wall = 0;
    double cpu = 0;
};

double cpuNow()
{
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(self.ru_utime) + ms(self.ru_stime) + ms(children.ru_utime) + ms(children.ru_stime);
}

template <typename F>
Cost measure(F &&work)
{
    const double cpu = cpuNow();
    QElapsedTimer timer;
    timer.start();
    work();
    return {timer.nsecsElapsed() / 1e6, cpuNow() - cpu};
}

// The best of several runs, for each of the two clocks.
void keepBest(Cost &best, const Cost &run)
{
    best.wall = std::min(best.wall, run.wall);
    best.cpu = std::min(best.cpu, run.cpu);
}

void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

class NoShell : public orv::ShellOpener
{
public:
    bool open(const orv::ShellRequest &) override { return true; }
};

struct Session
{
    orv::IBDatabase database;
    orv::IBTransaction transaction;
    explicit Session(const QString &path)
    {
        database.setDatabaseName(path);
        database.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=tulipwind")});
        transaction.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        transaction.setDefaultDatabase(&database);
        database.open();
        transaction.startTransaction();
    }
    std::unique_ptr<TCmIBSQL> statement(const QString &text)
    {
        auto sql = std::make_unique<TCmIBSQL>();
        sql->setDatabase(&database);
        sql->setTransaction(&transaction);
        sql->setSql(text);
        return sql;
    }
};

// The office's database as the sync finds it.
void fill(const QString &path, int n)
{
    Session s(path);
    const QByteArray content(2622, 'x');   // a stamped signature's size
    const auto anexo = s.statement(QStringLiteral("insert into ANEXO_PROTODIGI (ID, IDMD5, FILENAME, EXTENSION, FILESIZE, CONTENT) "
                                                  "values (gen_id(GEN_ANEXO_PROTODIGI_ID, 1), :IDMD5, :FILENAME, 'bmp', 2622, :CONTENT)"));
    for (int i = 1; i <= kAttachments; ++i) {
        anexo->setParam(QStringLiteral("IDMD5"), MD5Print(MD5String(QString::number(i))).toLower());
        anexo->setParam(QStringLiteral("FILENAME"), QStringLiteral("%1_autentico").arg(i));
        anexo->setParam(QStringLiteral("CONTENT"), content);
        anexo->execQuery();
    }
    const auto protocol = s.statement(QStringLiteral("insert into PROTOCOLODIGI (ID, STATUS, CLIENTEID, NAO_CLIENTE, RETIRADA, "
                                                     "PRAZOLIMITE, VODA_PORTADORID) values (:ID, 1, :CLIENTE, 'F', 'N', "
                                                     "current_date + 3, :PORTADOR)"));
    for (int id = kFirstProtocol; id < kFirstProtocol + 2 * n; ++id) {
        protocol->setParam(QStringLiteral("ID"), id);
        protocol->setParam(QStringLiteral("CLIENTE"), 1 + id % 8);
        protocol->setParam(QStringLiteral("PORTADOR"), kCourier);
        protocol->execQuery();
    }
    s.transaction.commit();
}

// The inserts and updates the sync makes, made directly.
void bareDatabaseWork(const QString &path, const QString &workFolder, int n)
{
    Session s(path);
    const auto gen = s.statement(QStringLiteral("select GEN_ID( GEN_ANEXO_PROTODIGI_ID, 1 ) as ID from RDB$DATABASE"));
    const auto anexo = s.statement(QStringLiteral("insert into ANEXO_PROTODIGI (ID, IDMD5, FILENAME, EXTENSION, FILESIZE, CONTENT) "
                                                "values (:ID, :IDMD5, :FILENAME, :EXTENSION, :FILESIZE, :CONTENT)"));
    const auto archive = s.statement(QStringLiteral(
        "update PROTOCOLODIGI set ARQUIVADO_MANUAL = 'N',  ANEXO_PROTODIGI = :ANEXO_PROTODIGI,  VODA_DATA_ASSINATURA = :D,  "
        "VODA_HORA_ASSINATURA = :H,  STATUS = 2,  ARQUIVADO = current_date,  ARQUIVADOPOR = 3  where ID = :ID"));
    for (int i = 0; i < n; ++i) {
        const int protocolId = kFirstProtocol + i;
        QFile file(workFolder + QStringLiteral("/%1_autentico.bmp").arg(protocolId));
        file.open(QIODevice::ReadOnly);
        gen->execQuery();
        const int id = gen->value(0).toInt();
        gen->close();
        anexo->setParam(QStringLiteral("ID"), id);
        anexo->setParam(QStringLiteral("IDMD5"), MD5Print(MD5String(QString::number(id) + QStringLiteral("x"))).toLower());
        anexo->setParam(QStringLiteral("FILENAME"), QStringLiteral("%1_autentico").arg(protocolId));
        anexo->setParam(QStringLiteral("EXTENSION"), QStringLiteral("bmp"));
        anexo->setParam(QStringLiteral("FILESIZE"), file.size());
        anexo->setParam(QStringLiteral("CONTENT"), file.readAll());
        anexo->execQuery();
        archive->setParam(QStringLiteral("ANEXO_PROTODIGI"), id);
        archive->setParam(QStringLiteral("D"), QDate(2026, 12, 12));
        archive->setParam(QStringLiteral("H"), QTime(10, 11, 12));
        archive->setParam(QStringLiteral("ID"), protocolId);
        archive->execQuery();
    }
    s.transaction.commitRetaining();
    const auto open = s.statement(QStringLiteral("select P.ID, C.NOME, C.ENDERECO from PROTOCOLODIGI P left outer join CLIENTE C "
                                               "on (C.ID = P.CLIENTEID) where P.STATUS = 1 and P.VODA_PORTADORID = 3 order by P.ID"));
    QList<int> ids;
    for (open->execQuery(); !open->eof(); open->next())
        ids << open->value(0).toInt();
    open->close();
    const auto event = s.statement(QStringLiteral("insert into PROTOCOLODIGI_VODA (PROTOCOLODIGIID, DATA, HORA, ACAO, SINCRONIZADORID) "
                                                "values (:ID, current_date, current_time, 1, 3)"));
    for (int id : ids) {
        event->setParam(QStringLiteral("ID"), id);
        event->execQuery();
    }
    s.transaction.commit();
}

void runSkrivo(const QString &desktop, const QString &pdb, const QString &out)
{
    QDir().mkpath(out);
    OrvRunAndWait(orv::joinCommandLine({desktop + QStringLiteral("Skrivo.exe"), pdb, QStringLiteral("/k"),
                                        QStringLiteral("String"), QStringLiteral("/o"), out + QStringLiteral("/[rrn9].bmp")}));
}

void stampAll(const QString &bitmaps, const QString &out, int n)
{
    QDir().mkpath(out);
    orv::voda::SignatureStamp stamp(out);
    for (int i = 0; i < n; ++i)
        stamp.stamp(bitmaps + QStringLiteral("/%1.bmp").arg(i + 1, 9, 10, QLatin1Char('0')), kFirstProtocol + i,
                    QStringLiteral("12/12/2026"), QStringLiteral("10:11:12"));
    stamp.makeDurable();
    stamp.saveSummary();
}

// The handheld work of a sync alone: the signed table read twice and emptied, a new one of
// the open protocols written.
void useHandheldTables(int n)
{
    TpfgVodaRemoteTable table;
    orv::protocol::setUpProtocolo(table);
    table.Open();
    for (int pass = 0; pass < 2; ++pass)
        for (table.First(); !table.Eof(); table.Next())
            (*table.Fields())[orv::protocol::Assinado]->AsString();
    table.EmptyTable();
    table.Close();
    table.DeleteTable();
    table.CreateTable();
    for (int i = 0; i < n; ++i) {
        table.Append();
        for (int f = 0; f < orv::protocol::Assinatura; ++f)
            (*table.Fields())[f]->SetAsString(f == 0 ? QString::number(kFirstProtocol + n + i) : QStringLiteral("texto"));
        table.Post();
    }
    table.Close();
}

} // namespace

int main(int argc, char *argv[])
{
    const Arguments arguments(argc, argv,
                              "bench_sync\n"
                              "HotSyncs of 50, 500 and 5,000 signatures against 10,000 attachments, each beside the\n"
                              "same database work done directly; stamping at the three sizes; the largest sync's\n"
                              "peak memory; goal lines.",
                              0);
    // The heap as a HotSync Manager leaves it: the conduit sets no policy of its own.
    orv::useOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const Office office(dir.path());
    const QString desktop = office.desktop();
    const QString database = office.database();
    const QString handheld = office.handheld();
    orv::ShellOpener::install(std::make_shared<NoShell>());

    const auto restore = [&](const QString &from, const QString &to) {
        QFile::remove(to);
        QFile::copy(from, to);
    };
    const QString pristine = dir.filePath(QStringLiteral("pristine.gdb"));
    QFile::copy(database, pristine);

    struct Size
    {
        int n = 0;
        Cost whole = {1e9, 1e9}, bare = {1e9, 1e9}, skrivo = {1e9, 1e9}, tables = {1e9, 1e9};
        std::vector<double> ratios;   // whole sync / bare database work, CPU time, each run
    };
    std::vector<Size> sizes;
    QString largestWork;   // the largest sync's folder, its bitmaps stamped again below
    qint64 peakGrowth = 0, summaryBytes = 0;
    for (int n : kSizes) {
        Size size;
        size.n = n;
        restore(pristine, database);
        fill(database, n);
        const QString filled = dir.filePath(QStringLiteral("filled%1.gdb").arg(n));
        QFile::copy(database, filled);
        office.signOnHandheld(kCourier, kFirstProtocol, n);
        const QString savedProtocolo = dir.filePath(QStringLiteral("PROTOCOLO%1.pdb").arg(n));
        const QString savedPortador = dir.filePath(QStringLiteral("PORTADOR%1.pdb").arg(n));
        QFile::copy(handheld + QStringLiteral("/PROTOCOLO.pdb"), savedProtocolo);
        QFile::copy(handheld + QStringLiteral("/PORTADOR.pdb"), savedPortador);
        for (int run = 1; run <= kRuns; ++run) {
            restore(filled, database);
            restore(savedProtocolo, handheld + QStringLiteral("/PROTOCOLO.pdb"));
            restore(savedPortador, handheld + QStringLiteral("/PORTADOR.pdb"));
            QString work;
            Cost whole;
            {
                TDados dados;
                ZazaSyncProperties props{};
                int32_t result = -1;
                resetPeakMemory();
                const qint64 before = processStatusBytes("VmRSS:");
                whole = measure([&] { result = orv::voda::OpenConduit(nullptr, &props); });
                if (n == kSizes[std::size(kSizes) - 1])
                    peakGrowth = std::max(peakGrowth, processStatusBytes("VmHWM:") - before);
                work = desktop + dados.WorkFolder();
                const QStringList log = dados.Log().lines();
                if (result != 0 || log.value(log.size() - 3) != QStringLiteral("Trasferencia finalizada com sucesso. [ OK ]"))
                    fail(QStringLiteral("the sync failed: ") + log.join(u'\n'));
            }
            summaryBytes = QFileInfo(work + QStringLiteral("/retorno.bmp")).size();
            const QString copy = dir.filePath(QStringLiteral("bare%1-%2.gdb").arg(n).arg(run));
            QFile::copy(filled, copy);
            const Cost bare = measure([&] { bareDatabaseWork(copy, work, n); });
            QFile::remove(copy);
            keepBest(size.whole, whole);
            keepBest(size.bare, bare);
            size.ratios.push_back(whole.cpu / bare.cpu);
            const QString alone = dir.filePath(QStringLiteral("alone%1-%2").arg(n).arg(run));
            keepBest(size.skrivo, measure([&] { runSkrivo(desktop, work + QStringLiteral("/003.pdb"), alone); }));
            QDir(alone).removeRecursively();
            restore(savedProtocolo, handheld + QStringLiteral("/PROTOCOLO.pdb"));
            keepBest(size.tables, measure([&] { useHandheldTables(n); }));
            largestWork = work;
        }
        sizes.push_back(size);
    }

    // Stamping alone at the three sizes in turn, on the largest sync's bitmaps.
    std::vector<std::vector<double>> perSignature(std::size(kSizes));   // CPU ms, each turn
    std::vector<double> growth;
    for (int turn = 1; turn <= kRuns; ++turn) {
        for (size_t i = 0; i < std::size(kSizes); ++i) {
            const QString out = dir.filePath(QStringLiteral("stamps%1-%2").arg(kSizes[i]).arg(turn));
            perSignature[i].push_back(measure([&] { stampAll(largestWork, out, kSizes[i]); }).cpu / kSizes[i]);
            QDir(out).removeRecursively();
        }
        growth.push_back(perSignature.back().back() / perSignature.front().back());
    }

    std::printf("sync: n signed protocols taken back, n open ones loaded, %d attachments in the database "
                "(best of %d; wall time, then CPU time of this process and its programs)\n",
                kAttachments, kRuns);
    const auto line = [](const char *what, const Cost &c) { std::printf("  %-24s %8.0f ms %8.0f ms\n", what, c.wall, c.cpu); };
    for (size_t i = 0; i < sizes.size(); ++i) {
        const Size &z = sizes[i];
        std::printf("n = %d\n", z.n);
        line("whole sync", z.whole);
        std::printf("  %-24s %8.3f ms a signature (CPU)\n", "whole sync", z.whole.cpu / z.n);
        line("bare database work", z.bare);
        line("Skrivo", z.skrivo);
        line("handheld tables", z.tables);
        std::printf("  %-24s %8.3f ms a signature (CPU, median of %d)\n", "stamping and summary", median(perSignature[i]),
                    kRuns);
        std::printf("  whole sync / bare database work, CPU, each run:");
        for (double r : z.ratios)
            std::printf(" %.2f", r);
        std::printf(" (information)\n");
    }
    const double limit = 3.0 * summaryBytes + 50.0 * 1024 * 1024;
    const double stampingGrowth = median(growth);
    printGoal(QStringLiteral("sync-stamping-growth"),
              QString::asprintf("%.2f x (a signature at %d against %d)", stampingGrowth, kSizes[std::size(kSizes) - 1], kSizes[0]),
              QStringLiteral("<= 1.25 x"), stampingGrowth <= 1.25);
    printGoal(QStringLiteral("sync-memory"),
              QString::asprintf("%.1f MB (retorno.bmp %.1f MB)", peakGrowth / 1048576.0, summaryBytes / 1048576.0),
              QString::asprintf("<= 3 x retorno.bmp + 50 MB = %.1f MB", limit / 1048576.0), peakGrowth <= limit);
    return 0;
}
