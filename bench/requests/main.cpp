// requests: what a HotSync and a dispatcher's assignments send to the database server, each
// statement being a round trip to it. Counted as the client's packets to the lock folder's
// server: every sendto, sendmsg, write and writev on a socket to the server's port, in the
// whole process tree of the program (strace -f). A HotSync of n signatures (a `hotsync sync`
// process on the registered conduit, as in an office, with the real Skrivo) takes back n
// signed protocols and loads the courier's n other open ones; everything it sends is counted,
// from its connection to its end. A dispatcher (assign-racer: the workspace's connection and
// read transaction) then gives m open protocols to a courier through CourierAssignment, one
// after the other; everything its process sends is counted too. This process keeps the
// database open throughout, so that the server runs before either program and no traced
// program starts it.

#include "bench/common/Arguments.h"
#include "bench/common/GoalLine.h"
#include "bench/sync/Office.h"

#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBSQL.h"
#include "platform/firebird/IBTransaction.h"
#include "platform/firebird/LocalServer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kCourier = 3;             // the HotSync's, Carlos
constexpr int kDispatched = 4;          // the courier the dispatcher gives protocols to
constexpr int kFirstProtocol = 1001;    // the sync's protocols; the dispatcher's are from 100001
constexpr double kSignatureGoal = 5.0;
constexpr double kAssignmentGoal = 3.5;
const QString kProgramFolder = QStringLiteral(ORV_PROGRAM_FOLDER);
const QString kRacer = QStringLiteral(ORV_ASSIGN_RACER);

void run(const QString &program, const QStringList &arguments)
{
    if (QProcess::execute(program, arguments) != 0)
        fail(program + QStringLiteral(" failed"));
}

// The benchmark's own connection, open from the office's making to the end.
class Connection
{
public:
    explicit Connection(const QString &name)
    {
        m_database.setDatabaseName(name);
        m_database.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=tulipwind")});
        m_database.open();
    }

    // Runs statements in one committed transaction.
    void execute(const QStringList &statements)
    {
        orv::IBTransaction transaction;
        transaction.setDefaultDatabase(&m_database);
        transaction.startTransaction();
        for (const QString &text : statements) {
            orv::IBSQL sql;
            sql.setDatabase(&m_database);
            sql.setTransaction(&transaction);
            sql.setSql(text);
            sql.execQuery();
        }
        transaction.commit();
    }

    int count(const QString &text)
    {
        orv::IBTransaction transaction;
        transaction.setDefaultDatabase(&m_database);
        transaction.startTransaction();
        orv::IBSQL sql;
        sql.setDatabase(&m_database);
        sql.setTransaction(&transaction);
        sql.setSql(text);
        sql.execQuery();
        const int result = sql.value(0).toInt();
        sql.close();
        transaction.commit();
        return result;
    }

private:
    orv::IBDatabase m_database;
};

struct Traced
{
    QString output;
    qint64 requests = 0;
};

// Runs a program under strace, its children followed, and counts what the tree sent to the
// server's port.
Traced traced(const QString &folder, int port, const QString &program, const QStringList &arguments)
{
    const QString trace = folder + QStringLiteral("/strace.txt");
    QProcess process;
    process.start(QStringLiteral("strace"), QStringList{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-yy"),
                                                        QStringLiteral("-s"), QStringLiteral("0"), QStringLiteral("-e"),
                                                        QStringLiteral("trace=sendto,sendmsg,write,writev"),
                                                        QStringLiteral("-o"), trace, program}
                                                + arguments);
    if (!process.waitForStarted())
        fail(QStringLiteral("strace did not start (package strace)"));
    if (!process.waitForFinished(600000))
        fail(program + QStringLiteral(" did not end within 10 minutes"));
    Traced result;
    result.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    if (process.exitCode() != 0)
        fail(program + QStringLiteral(" ended with %1: ").arg(process.exitCode())
             + QString::fromLocal8Bit(process.readAllStandardError()));
    // "sendto(7<TCP:[127.0.0.1:40904->127.0.0.1:PORT]>, ...": a call resumed later is counted on
    // the line that names its socket.
    const QRegularExpression send(
        QStringLiteral(R"(\b(sendto|sendmsg|write|writev)\(\d+<TCP:\[[^\]]*->127\.0\.0\.1:%1\]>)").arg(port));
    QFile file(trace);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("no trace in ") + trace);
    while (!file.atEnd())
        result.requests += send.match(QString::fromLatin1(file.readLine())).hasMatch();
    file.remove();
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    const Arguments arguments(argc, argv,
                              "bench_requests [signatures=250] [assignments=300]\n"
                              "  signatures   signed protocols a HotSync takes back (as many open ones loaded), at least 1\n"
                              "  assignments  protocols a dispatcher gives to a courier, at least 1\n"
                              "What each sends to the lock folder's server (strace over its process tree), with goal lines.",
                              2);
    const int signatures = arguments.number(0, 250, 1);
    const int assignments = arguments.number(1, 300, 1);
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const Office office(dir.path());
    Connection connection(office.database());
    const int port = orv::LocalServer::address().port;
    // What the sync hands to the desktop (the signature summary) is noted, never shown.
    qputenv("ZAZA_DESKTOP_SHELL", QFile::encodeName(dir.filePath(QStringLiteral("shell.txt"))));
    run(kProgramFolder + QStringLiteral("/regsvr32"), {QStringLiteral("/s"), kProgramFolder + QStringLiteral("/libOrvVoda.so")});

    QStringList inserts;
    for (int id = kFirstProtocol; id < kFirstProtocol + 2 * signatures; ++id)
        inserts << QStringLiteral("insert into PROTOCOLODIGI (ID, STATUS, CLIENTEID, NAO_CLIENTE, RETIRADA, PRAZOLIMITE, "
                                  "VODA_PORTADORID) values (%1, 1, %2, 'F', 'N', current_date + 3, %3)")
                       .arg(id)
                       .arg(1 + id % 8)
                       .arg(kCourier);
    connection.execute(inserts);
    office.signOnHandheld(kCourier, kFirstProtocol, signatures);
    const Traced sync = traced(dir.path(), port, kProgramFolder + QStringLiteral("/hotsync"),
                               {QStringLiteral("sync"), QStringLiteral("Carlos")});
    const int archived = connection.count(QStringLiteral("select count(*) from PROTOCOLODIGI where ID between %1 and %2 "
                                                         "and STATUS = 2 and ANEXO_PROTODIGI is not null")
                                              .arg(kFirstProtocol)
                                              .arg(kFirstProtocol + signatures - 1));
    const int sent = connection.count(QStringLiteral("select count(*) from PROTOCOLODIGI_VODA where ACAO = 1 and "
                                                     "PROTOCOLODIGIID between %1 and %2")
                                          .arg(kFirstProtocol + signatures)
                                          .arg(kFirstProtocol + 2 * signatures - 1));
    if (!sync.output.contains(QStringLiteral("(vk37): 0")) || archived != signatures || sent != signatures)
        fail(QStringLiteral("the sync failed: %1 archived, %2 sent; ").arg(archived).arg(sent) + sync.output.trimmed());

    run(kRacer, {QStringLiteral("prepare"), office.database(), QString::number(assignments)});
    const QString go = dir.filePath(QStringLiteral("go"));
    QFile(go).open(QIODevice::WriteOnly);   // no other station to wait for
    const Traced race = traced(dir.path(), port, kRacer,
                               {QStringLiteral("race"), office.database(), QString::number(kDispatched), QStringLiteral("same"),
                                dir.filePath(QStringLiteral("ready")), go});
    if (!race.output.startsWith(QStringLiteral("won %1 lost 0 ").arg(assignments)))
        fail(QStringLiteral("the dispatcher did not assign every protocol: ") + race.output.trimmed());

    const double aSignature = double(sync.requests) / signatures;
    const double anAssignment = double(race.requests) / assignments;
    std::printf("requests: the client's packets to the lock folder's server, each program's whole process tree\n");
    std::printf("  a HotSync of %d signatures and %d protocols loaded: %lld requests, %.2f a signature\n", signatures,
                signatures, sync.requests, aSignature);
    std::printf("  a dispatcher's %d assignments: %lld requests, %.2f an assignment\n", assignments, race.requests,
                anAssignment);
    printGoal(QStringLiteral("requests-a-signature"), QString::asprintf("%.2f", aSignature),
              QString::asprintf("<= %.1f", kSignatureGoal), aSignature <= kSignatureGoal);
    printGoal(QStringLiteral("requests-an-assignment"), QString::asprintf("%.2f", anAssignment),
              QString::asprintf("<= %.1f", kAssignmentGoal), anAssignment <= kAssignmentGoal);
    return aSignature <= kSignatureGoal && anAssignment <= kAssignmentGoal ? 0 : 1;
}
