// sync: the time of one whole HotSync next to the database work it has to do.
// A demo database gets 10,000 attachments and 1,000 protocols of courier 3; the handheld
// holds 500 of them signed. One sync (in this process, on the stand-in libraries and the
// real Skrivo) takes the 500 back and loads the courier's 500 other open ones. Then the same
// inserts and updates run directly on a copy of the database as it was, and the sync's
// other parts run alone: Skrivo on the sync's copy of the table, stamping its bitmaps, and
// the handheld tables read and written through the conduit framework. Ends with the goal
// line: the whole sync under twice the bare database work. Every figure is the best of
// five runs, each on fresh copies of the database and the handheld, for wall time and for
// the CPU time of the process and the programs it runs (a loaded machine moves the first).

#include "Dados.h"
#include "SignatureStamp.h"

#include "ConduitEntryPoints.h"
#include "DesktopState.h"
#include "GoalLine.h"
#include "GuiPlatform.h"
#include "HandheldDatabase.h"
#include "ProtocolDatabases.h"
#include "Registry.h"
#include "ShellOpener.h"
#include "VodaFields.h"
#include "VodaRemoteTable.h"

#include "CmIBSQL.h"
#include "CommandLine.h"
#include "IBDatabase.h"
#include "IBTransaction.h"
#include "MD5.h"
#include "OrvRun.h"
#include "Windows1252.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <cstdio>

#include <sys/resource.h>

namespace {

constexpr int kAttachments = 10000;
constexpr int kSigned = 500;
constexpr int kOpen = 500;
constexpr int kFirstProtocol = 1001;
constexpr int kCourier = 3;
constexpr int kRuns = 5;
const QString kProgramFolder = QStringLiteral(ORV_PROGRAM_FOLDER);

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

class NoShell : public orv::ShellOpener
{
public:
    bool open(const orv::ShellRequest &) override { return true; }
};

void fail(const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::exit(1);
}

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
void fill(const QString &path)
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
    for (int id = kFirstProtocol; id < kFirstProtocol + kSigned + kOpen; ++id) {
        protocol->setParam(QStringLiteral("ID"), id);
        protocol->setParam(QStringLiteral("CLIENTE"), 1 + id % 8);
        protocol->setParam(QStringLiteral("PORTADOR"), kCourier);
        protocol->execQuery();
    }
    s.transaction.commit();
}

QByteArray record(const QStringList &fields)
{
    QByteArray data;
    for (const QString &f : fields)
        data += orv::toWindows1252(f) + '\0';
    return data;
}

// The handheld after a day's work: every one of the 500 signed.
void prepareHandheld(const QString &handheldFolder)
{
    orv::zaza::HandheldDatabase portador;
    portador.name = "PORTADOR";
    portador.creator = 0x766B3337;
    portador.type = 0x44415441;
    portador.records.append({0, 1, record({QString::number(kCourier), QStringLiteral("Carlos Nascimento"), QString()})});
    portador.save(handheldFolder + QStringLiteral("/PORTADOR.pdb"));
    orv::zaza::HandheldDatabase protocolo;
    protocolo.name = "PROTOCOLO";
    protocolo.creator = 0x766B3337;
    protocolo.type = 0x44415441;
    for (int i = 0; i < kSigned; ++i) {
        const QString strokes = QStringLiteral("%1,60 40,%2 70,60 100,20 130,60;20,70 140,70").arg(10 + i % 20).arg(10 + i % 40);
        protocolo.records.append({0x40, quint32(0x1000 + i),
                                  record({QString::number(kFirstProtocol + i), QStringLiteral("15/12/2026"),
                                          QStringLiteral("Cliente"), QStringLiteral("Rua A"), QStringLiteral("1"), QString(),
                                          QStringLiteral("Centro"), QStringLiteral("São Paulo"), QStringLiteral("(11)5555-0000"),
                                          QStringLiteral("SN"), QStringLiteral("12/12/2026"), QStringLiteral("10:11:12"), strokes})});
    }
    protocolo.save(handheldFolder + QStringLiteral("/PROTOCOLO.pdb"));
}

// The inserts and updates the sync makes, made directly.
void bareDatabaseWork(const QString &path, const QString &workFolder)
{
    Session s(path);
    const auto gen = s.statement(QStringLiteral("select GEN_ID( GEN_ANEXO_PROTODIGI_ID, 1 ) as ID from RDB$DATABASE"));
    const auto anexo = s.statement(QStringLiteral("insert into ANEXO_PROTODIGI (ID, IDMD5, FILENAME, EXTENSION, FILESIZE, CONTENT) "
                                                "values (:ID, :IDMD5, :FILENAME, :EXTENSION, :FILESIZE, :CONTENT)"));
    const auto archive = s.statement(QStringLiteral(
        "update PROTOCOLODIGI set ARQUIVADO_MANUAL = 'N',  ANEXO_PROTODIGI = :ANEXO_PROTODIGI,  VODA_DATA_ASSINATURA = :D,  "
        "VODA_HORA_ASSINATURA = :H,  STATUS = 2,  ARQUIVADO = current_date,  ARQUIVADOPOR = 3  where ID = :ID"));
    for (int i = 0; i < kSigned; ++i) {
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

void stampAll(const QString &bitmaps, const QString &out)
{
    QDir().mkpath(out);
    orv::voda::SignatureStamp stamp(out);
    for (int i = 0; i < kSigned; ++i)
        stamp.stamp(bitmaps + QStringLiteral("/%1.bmp").arg(i + 1, 9, 10, QLatin1Char('0')), kFirstProtocol + i,
                    QStringLiteral("12/12/2026"), QStringLiteral("10:11:12"));
    stamp.saveSummary();
}

// The handheld work of a sync alone: the signed table read twice and emptied, a new one of
// the open protocols written.
void useHandheldTables()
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
    for (int i = 0; i < kOpen; ++i) {
        table.Append();
        for (int f = 0; f < orv::protocol::Assinatura; ++f)
            (*table.Fields())[f]->SetAsString(f == 0 ? QString::number(kFirstProtocol + kSigned + i) : QStringLiteral("texto"));
        table.Post();
    }
    table.Close();
}

} // namespace

int main(int argc, char *argv[])
{
    orv::useOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString desktop = dir.filePath(QStringLiteral("desktop")) + u'/';
    const QString home = dir.filePath(QStringLiteral("zaza"));
    QDir().mkpath(desktop);
    QFile::link(kProgramFolder + QStringLiteral("/Skrivo"), desktop + QStringLiteral("Skrivo"));
    const QString database = desktop + QStringLiteral("orv.gdb");
    if (QProcess::execute(kProgramFolder + QStringLiteral("/orv-demodb"), {database}) != 0)
        fail(QStringLiteral("orv-demodb failed"));
    QFile connection(desktop + QStringLiteral("connection.ini"));
    connection.open(QIODevice::WriteOnly);
    connection.write("[CONNECTION]\r\nDATABASENAME=" + QFile::encodeName(database) + "\r\n");
    connection.close();
    qputenv("ZAZA_DESKTOP_HOME", QFile::encodeName(home));
    qputenv("ORV_REGISTRY_FILE", QFile::encodeName(dir.filePath(QStringLiteral("registry.ini"))));
    qputenv("ZAZA_DESKTOP_SYNC_USER", "Carlos");
    orv::Registry registry;
    registry.openKey(QStringLiteral("\\Software\\OrvSolutions\\Servers"), true);
    registry.writeString(QStringLiteral("DIVA_RAR_UVOR"), desktop);
    registry.openKey(QStringLiteral("\\Software\\U.S. Robotics\\Pilot Desktop\\Core"), true);
    registry.writeString(QStringLiteral("HotSyncPath"), kProgramFolder + QStringLiteral("/hotsync"));
    const orv::zaza::DesktopUser user = *orv::zaza::DesktopState::addUser(QStringLiteral("Carlos"));
    const QString handheld = orv::zaza::DesktopState::handheldFolder(user);
    orv::ShellOpener::install(std::make_shared<NoShell>());

    fill(database);
    const QString filled = dir.filePath(QStringLiteral("filled.gdb"));
    QFile::copy(database, filled);
    prepareHandheld(handheld);
    const QString savedProtocolo = dir.filePath(QStringLiteral("PROTOCOLO.pdb"));
    const QString savedPortador = dir.filePath(QStringLiteral("PORTADOR.pdb"));
    QFile::copy(handheld + QStringLiteral("/PROTOCOLO.pdb"), savedProtocolo);
    QFile::copy(handheld + QStringLiteral("/PORTADOR.pdb"), savedPortador);
    const auto restore = [&](const QString &from, const QString &to) {
        QFile::remove(to);
        QFile::copy(from, to);
    };

    const Cost none{1e9, 1e9};
    Cost whole = none, bare = none, skrivo = none, stamping = none, tables = none;
    for (int run = 1; run <= kRuns; ++run) {
        restore(filled, database);
        restore(savedProtocolo, handheld + QStringLiteral("/PROTOCOLO.pdb"));
        restore(savedPortador, handheld + QStringLiteral("/PORTADOR.pdb"));
        QString work;
        {
            TDados dados;
            ZazaSyncProperties props{};
            int32_t result = -1;
            keepBest(whole, measure([&] { result = orv::voda::OpenConduit(nullptr, &props); }));
            work = desktop + dados.WorkFolder();
            const QStringList log = dados.Log().lines();
            if (result != 0 || log.value(log.size() - 3) != QStringLiteral("Trasferencia finalizada com sucesso. [ OK ]"))
                fail(QStringLiteral("the sync failed: ") + log.join(u'\n'));
        }
        const QString copy = dir.filePath(QStringLiteral("bare%1.gdb").arg(run));
        QFile::copy(filled, copy);
        keepBest(bare, measure([&] { bareDatabaseWork(copy, work); }));
        const QString alone = dir.filePath(QStringLiteral("alone%1").arg(run));
        keepBest(skrivo, measure([&] { runSkrivo(desktop, work + QStringLiteral("/003.pdb"), alone + QStringLiteral("/skrivo")); }));
        keepBest(stamping, measure([&] { stampAll(work, alone + QStringLiteral("/stamps")); }));
        restore(savedProtocolo, handheld + QStringLiteral("/PROTOCOLO.pdb"));
        keepBest(tables, measure(useHandheldTables));
    }

    std::printf("sync: %d signed protocols taken back, %d open ones loaded, %d attachments in the database "
                "(best of %d; wall time, then CPU time of this process and its programs)\n",
                kSigned, kOpen, kAttachments, kRuns);
    const auto line = [](const char *what, const Cost &c) { std::printf("  %-24s %7.0f ms %7.0f ms\n", what, c.wall, c.cpu); };
    line("whole sync", whole);
    line("bare database work", bare);
    line("Skrivo", skrivo);
    line("stamping and summary", stamping);
    line("handheld tables", tables);
    line("the rest", {whole.wall - bare.wall - skrivo.wall - stamping.wall - tables.wall,
                      whole.cpu - bare.cpu - skrivo.cpu - stamping.cpu - tables.cpu});
    printGoal("sync-against-database-work", QString::asprintf("%.2f x", whole.wall / bare.wall), "< 2 x, wall time",
              whole.wall < 2 * bare.wall);
    return 0;
}
