// bench_workspace: the assignment workspace over 10,000 pending protocols and 20 couriers
// holding 250 each. The opening, from show() to the first painted frame of both card lists,
// beside the same statements through the raw fetch loop (best of several runs each); how many
// times each list was filled; one assignment from the drop to the repainted lists (the median of
// ten). Exit code 1 when a goal is not met.
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/ui/common/Application.h"
#include "app/data/DmCommon.h"
#include "app/workspace/DaRudo.h"
#include "app/workspace/DefinirLog.h"
#include "app/workspace/ProtocolCardList.h"
#include "app/workspace/ProtocolList.h"
#include "app/workspace/ProtocolQueries.h"
#include "bench/common/Arguments.h"
#include "bench/common/GoalLine.h"
#include "bench/common/ProcessCpu.h"
#include "bench/dataset_fetch/RawFetch.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "tests/app/common/ProgramFolder.h"
#include "tests/support/DemoDatabase.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtWidgets/QListView>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Protocols inserted without a courier. They come on top of the 20 × 250 = 5,000 that already have
// one, so the table gains 15,000 rows in all.
constexpr int pendingCount = 10000;
constexpr int courierCount = 20;
constexpr int perCourier = 250;
// Couriers get consecutive ids from here, 101 to 120 with a count of 20. The ids are inserted
// explicitly, so they must not collide with users already in the demo database.
constexpr int firstCourier = 101;
constexpr int runs = 9;
// Keep this even: the median in main averages the two middle times, which is right only for an
// even count.
constexpr int assignments = 10;

// Runs two server-side blocks, so the rows are generated inside the database instead of being sent
// one by one. Each protocol also gets one document row, tied to it by the id that "returning"
// hands back. The mod() terms spread the values: mod(i, 11) - 3 puts deadlines from 3 days ago to
// 7 days ahead, and in the second block every fifth protocol has RETIRADA 'S'.
void fillDatabase(DemoDatabase &db)
{
    db.exec({QStringLiteral(
                 "execute block as declare c integer = 0; declare i integer; declare p integer; begin "
                 "while (c < %1) do begin "
                 "insert into USUARIO (ID, USUARIO, PRIMEIRO_NOME, ULTIMO_NOME, SUPERVISOR, SUPERVISORID, DESATIVADO) "
                 "values (%2 + :c, 'PORTADOR' || :c, 'Portador', 'Número ' || :c, 'F', 2, 'F'); "
                 "insert into USUARIO_MODULO (USUARIOID, MODULOID, TUDO) values (%2 + :c, 10, 'S'); "
                 "i = 0; while (i < %3) do begin "
                 "insert into PROTOCOLODIGI (STATUS, CLIENTEID, CRIADOPOR, EMISSAO, PRAZOLIMITE, RETIRADA, NAO_CLIENTE, "
                 "VODA_PORTADORID, OBSERVACAO) values (1, mod(:i, 8) + 1, 2, current_date - mod(:i, 9), "
                 "current_date + mod(:i, 11) - 3, 'N', 'F', %2 + :c, 'Observação ' || :i) returning ID into :p; "
                 "insert into PROTOCOLODIGI_DOC (PROTOCOLODIGIID, DOCUMENTOID) values (:p, 1); "
                 "i = i + 1; end c = c + 1; end end")
                 .arg(courierCount)
                 .arg(firstCourier)
                 .arg(perCourier),
             QStringLiteral(
                 "execute block as declare i integer = 0; declare p integer; begin while (i < %1) do begin "
                 "insert into PROTOCOLODIGI (STATUS, CLIENTEID, CRIADOPOR, EMISSAO, PRAZOLIMITE, RETIRADA, NAO_CLIENTE, "
                 "OBSERVACAO) values (1, mod(:i, 8) + 1, 2, current_date - mod(:i, 9), current_date + mod(:i, 11) - 3, "
                 "iif(mod(:i, 5) = 0, 'S', 'N'), 'F', 'Observação ' || :i) returning ID into :p; "
                 "insert into PROTOCOLODIGI_DOC (PROTOCOLODIGIID, DOCUMENTOID) values (:p, 1); "
                 "i = i + 1; end end")
                 .arg(pendingCount)});
}

// Paint events of the card lists seen since the last reset.
class PaintWatch : public QObject
{
public:
    // The filter sees just these widgets, and each must be passed once: a widget given twice would
    // count twice as a target but once as painted, and allPainted() would never become true.
    explicit PaintWatch(std::initializer_list<QWidget *> targets)
    {
        for (QWidget *target : targets) {
            target->installEventFilter(this);
            m_targets << target;
        }
    }
    // Forgets the paints but leaves the filters installed, so one watch can serve several
    // assignments.
    void reset() { m_painted.clear(); }
    // Comparing sizes is enough because eventFilter records a widget at most once and is installed
    // on the targets alone.
    bool allPainted() const { return m_painted.size() == m_targets.size(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted.contains(watched))
            m_painted << watched;
        // The event is noted before the widget handles it, and returning false lets it go on to
        // the widget. Returning true would swallow the paint and leave the list undrawn.
        return false;
    }

private:
    QList<QObject *> m_targets;
    QList<QObject *> m_painted;
};

// Pumps the event loop until each watched widget has had a paint event. After 10 seconds it prints
// a message and returns normally, so the caller still records a time, one of more than 10 s.
void waitForPaint(PaintWatch &watch)
{
    QElapsedTimer waited;
    waited.start();
    while (!watch.allPainted()) {
        // This form of processEvents returns when the queue is empty instead of sleeping, so the
        // loop polls. The CPU time it uses while waiting counts towards the opening's CPU figure.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (waited.elapsed() > 10000) {
            std::fprintf(stderr, "no paint after 10 s\n");
            break;
        }
    }
    // The frame is painted once the paint events return.
    QCoreApplication::processEvents();
}

// The statements the opening runs, through the raw loop, on a transaction of their own.
double bareQueries(TClsDBDataModule &module, int courier, long long &checksum)
{
    // Adds up the seconds RawFetch returns for each statement, so starting and committing this
    // transaction stay out of the sum. The courier id is written into the SQL text in place of
    // :ID.
    TOrvIBTransaction transaction;
    transaction.setDefaultDatabase(module.dbMain);
    transaction.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    transaction.startTransaction();
    const QString statements[] = {
        ProtocolQueries::RouteSelect(),
        ProtocolQueries::CourierSelect(),
        QStringLiteral("select * from DADOS_EMPRESA"),
        ProtocolQueries::PendingSelect(),
        ProtocolQueries::CourierProtocolsSelect().replace(QStringLiteral(":ID"), QString::number(courier)),
        ProtocolQueries::ServerDateSelect(),
    };
    double seconds = 0;
    for (const QString &statement : statements)
        seconds += RawFetch(*module.dbMain, transaction, statement, checksum);
    transaction.commit();
    return seconds;
}

// Figures of a single opening. They are copied as a whole, so the CPU time, fills and row counts
// reported belong to the same run as the best time.
struct Opening
{
    double seconds = 0;
    double cpu = 0;
    int pendingFills = 0;
    int courierFills = 0;
    int pendingRows = 0;
    int courierRows = 0;
};

} // namespace

int main(int argc, char **argv)
{
    const Arguments arguments(argc, argv,
                              "bench_workspace\n"
                              "The assignment workspace over 10,000 pending protocols and 20 couriers of 250: its\n"
                              "opening against the bare queries, the fills, one assignment; goal lines.",
                              0);
    orv::ui::Application app(argc, argv);
    ProgramFolder state;
    DemoDatabase db;
    fillDatabase(db);
    const int courier = firstCourier;
    // The same id is passed to bareQueries; change both together, or the two sides may no longer
    // read the same courier's protocols.
    db.module()->CmSQLGlobals->UsuarioID = courier;
    const std::unique_ptr<TdmCommon> common(TClsDataModule::Create<TdmCommon>(nullptr));
    const std::unique_ptr<TdaRudo> rudo(TClsDataModule::Create<TdaRudo>(nullptr));

    long long checksum = 0;
    // Starts far above any real time, so the first run replaces it.
    double bare = 1e9;
    Opening best;
    best.seconds = 1e9;
    // Bare queries and opening alternate within each run, so a slow spell of the machine is less
    // likely to fall on one side alone. Each side keeps its own minimum, and the two may come from
    // different runs.
    for (int run = 0; run < runs; ++run) {
        bare = std::min(bare, bareQueries(*db.module(), courier, checksum));

        std::unique_ptr<TfrmDefinirLog> window(TClsForm::Create<TfrmDefinirLog>(nullptr));
        window->resize(1200, 800);
        // The viewports are watched, not the views, because a Qt scroll area draws its contents on
        // its viewport. Creating and resizing the window happen before the clock starts.
        PaintWatch watch{window->dbgPendente->view()->viewport(), window->dbgPortador->view()->viewport()};
        const double cpuBefore = processCpuSeconds();
        QElapsedTimer timer;
        timer.start();
        window->show();
        waitForPaint(watch);
        Opening opening;
        opening.seconds = timer.nsecsElapsed() / 1e9;
        opening.cpu = processCpuSeconds() - cpuBefore;
        opening.pendingFills = window->PendingFillCount();
        opening.courierFills = window->CourierFillCount();
        opening.pendingRows = window->MEMPROTOCOLODIGI->recordCount();
        opening.courierRows = window->MEMPROTOCOLODIGI_PORT->recordCount();
        if (opening.seconds < best.seconds)
            best = opening;
        window->close();
    }

    // Assignments by drop: a pending card dragged onto the courier list, until both lists
    // have painted again. The median counts (the slowest is shown beside it: on a shared
    // machine one of ten may wait for the processor).
    std::vector<double> times;
    int assigned = 0;
    {
        std::unique_ptr<TfrmDefinirLog> window(TClsForm::Create<TfrmDefinirLog>(nullptr));
        window->resize(1200, 800);
        PaintWatch watch{window->dbgPendente->view()->viewport(), window->dbgPortador->view()->viewport()};
        window->show();
        waitForPaint(watch);
        QMimeData data;
        data.setData(ProtocolCardList::MimeType, window->dbgPendente->objectName().toUtf8());
        const int courierRowsBefore = window->MEMPROTOCOLODIGI_PORT->recordCount();
        for (int i = 0; i < assignments; ++i) {
            // Picks rows spread through the pending list: 1, 38, 75 and so on up to 334 for the
            // tenth, well within 10,000.
            window->MEMPROTOCOLODIGI->setRecNo(1 + i * 37);
            // Lets repaints caused by the move to another row finish first. Otherwise they could
            // arrive after the reset and be taken for the result of the drop.
            QCoreApplication::processEvents();
            watch.reset();
            QWidget *target = window->dbgPortador->view()->viewport();
            // The drag reaches the list before it is dropped there.
            QDragEnterEvent enter(QPoint(40, 10), Qt::MoveAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(target, &enter);
            QElapsedTimer timer;
            timer.start();
            QDropEvent drop(QPointF(40, 10), Qt::MoveAction, &data, Qt::LeftButton, {});
            // sendEvent delivers the drop synchronously, so the list's handler runs inside the
            // timed span, and waitForPaint then adds the repainting.
            QCoreApplication::sendEvent(target, &drop);
            waitForPaint(watch);
            times.push_back(timer.nsecsElapsed() / 1e9);
        }
        // Counts the moves by how many rows the courier list gained, so a drop that had no effect
        // shows up as fewer than ten.
        assigned = window->MEMPROTOCOLODIGI_PORT->recordCount() - courierRowsBefore;
        window->close();
    }
    std::sort(times.begin(), times.end());
    // With ten sorted times this is the mean of times[4] and times[5], the fifth and sixth
    // fastest.
    const double median = (times[times.size() / 2 - 1] + times[times.size() / 2]) / 2;
    const double slowest = times.back();

    std::printf("pending protocols: %d, couriers: %d holding %d each; best of %d runs (checksum %lld)\n",
                pendingCount, courierCount, perCourier, runs, checksum);
    std::printf("%-44s %8.1f ms\n", "bare queries (raw fetch loop)", bare * 1000);
    std::printf("%-44s %8.1f ms  (%.2fx the bare queries)\n", "opening, show() to the first painted frame",
                best.seconds * 1000, best.seconds / bare);
    std::printf("%-44s %8.1f ms\n", "process CPU of that opening", best.cpu * 1000);
    std::printf("%-44s %d pending, %d courier\n", "rows listed", best.pendingRows, best.courierRows);
    std::printf("%-44s %8.1f ms, slowest %.1f ms (%d of %d moved)\n", "assignment, drop to repainted lists (median)",
                median * 1000, slowest * 1000, assigned, assignments);

    // The order must match the met[0] to met[3] used by the goal lines below. The opening limit
    // scales with the bare queries: if they take 0.1 s, the opening may take 0.2 s. Fills must be
    // exactly one per list, and the assignment goal also needs all ten drops to have moved a row.
    const bool met[] = {best.seconds <= 2 * bare, best.cpu < 0.5, best.pendingFills == 1 && best.courierFills == 1,
                        median <= 0.050 && assigned == assignments};
    printGoal("opening", QStringLiteral("%1x the bare queries").arg(best.seconds / bare, 0, 'f', 2), "<= 2x", met[0]);
    printGoal("opening_cpu", QStringLiteral("%1 s").arg(best.cpu, 0, 'f', 3), "< 0.5 s", met[1]);
    printGoal("fills", QStringLiteral("pending %1, courier %2").arg(best.pendingFills).arg(best.courierFills), "== 1 each",
         met[2]);
    printGoal("assignment", QStringLiteral("%1 ms").arg(median * 1000, 0, 'f', 1), "<= 50 ms", met[3]);
    return std::all_of(std::begin(met), std::end(met), [](bool m) { return m; }) ? 0 : 1;
}
