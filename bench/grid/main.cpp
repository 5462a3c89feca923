// bench_grid: the time a grid adds to its dataset, as a ratio to the dataset's own opening.
// A 100,000-row table is opened; then a grid over it is shown offscreen, goes to the last
// row and back to the first, painting each time. Each run times the opening and the grid's
// steps together after it, so each run gives its own ratio; the median of nine is the figure.
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/CmIBSQL.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/grid/CmDBGrid.h"
#include "CmLib/ui/grid/DataSetTableModel.h"
#include "bench/common/Arguments.h"
#include "bench/common/GoalLine.h"
#include "platform/db/DataSource.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Sets both the loop bound in fill and the count that each run is checked against, so the table
// and the check change together.
constexpr int records = 100000;
// An exclusive upper bound: the grid's three steps must take less than a tenth of the opening
// time.
constexpr double target = 0.1;

// Runs each statement in a transaction of its own, because the engine can insert into the new
// table only once its creation is committed.
void fill(TOrvIBDatabase &database)
{
    TOrvIBTransaction transaction;
    transaction.setDefaultDatabase(&database);
    TCmIBSQL sql;
    sql.setDatabase(&database);
    sql.setTransaction(&transaction);
    // Keeps :n in the block below as the block's own variable instead of a parameter to be bound.
    sql.setParamCheck(false);
    // The values are computed from n, so each run of the program reads the same rows: n = 700
    // gives 'Rua 0, 700', 'Cidade 70', 2024-12-01 and 175.00.
    const QString statements[] = {
        QStringLiteral("create table PROTOCOLO (ID integer not null primary key, CLIENTE varchar(60),"
                       " ENDERECO varchar(80), CIDADE varchar(40), PRAZO date, VALOR numeric(15,2))"),
        QStringLiteral("execute block as declare n integer = 1; begin while (n <= %1) do begin"
                       " insert into PROTOCOLO values (:n, 'Cliente ' || :n, 'Rua ' || mod(:n, 700) || ', ' || :n,"
                       " 'Cidade ' || mod(:n, 90), dateadd(mod(:n, 365) day to date '2024-01-01'), :n / 4.0);"
                       " n = n + 1; end end").arg(records),
    };
    for (const QString &text : statements) {
        transaction.startTransaction();
        sql.ExecText(text);
        transaction.commit();
    }
}

// Reads the timer without restarting it, so successive readings add up from the last start.
double seconds(QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    const Arguments arguments(argc, argv,
                              "bench_grid\n"
                              "A grid over a 100,000-row table shown offscreen, to the last row and back, against\n"
                              "the table's own opening: the median ratio of nine runs, with its goal line.",
                              0);
    // Qt picks its platform plugin while the application object is built, so this must come first;
    // a value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    orv::ui::Application app(argc, argv);
    // Declared before the database, so the folder is deleted only after the database object is
    // destroyed.
    QTemporaryDir folder;
    TOrvIBDatabase database;
    database.setDatabaseName(folder.filePath(QStringLiteral("bench.fdb")));
    database.setParams({QStringLiteral("USER 'SYSDBA'"), QStringLiteral("PASSWORD 'tulipwind'"),
                        QStringLiteral("PAGE_SIZE 8192"), QStringLiteral("DEFAULT CHARACTER SET NONE")});
    database.createDatabase();
    fill(database);
    database.close();
    // The creation parameters are replaced by those of a plain connection before the file is
    // opened again.
    database.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=tulipwind")});
    database.open();
    TOrvIBTransaction transaction;
    transaction.setDefaultDatabase(&database);
    transaction.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});

    TCmDataSet data;
    data.setDatabase(&database);
    data.setTransaction(&transaction);
    data.setSelectSQL(QStringLiteral("select * from PROTOCOLO order by ID"));
    orv::DataSource source;
    source.setDataSet(&data);
    TCmDBGrid view;
    view.resize(900, 600);
    view.SetDataSource(&source);
    // Bound once for all runs, so the grid must keep the same model object while the source's
    // dataset is detached and attached.
    const orv::DataSetTableModel &model = *view.Model();
    // Delivers the pending events, then paints at once; update() would only queue the painting,
    // which could then fall outside the timed span.
    auto paint = [&] {
        QCoreApplication::processEvents();
        view.viewport()->repaint();
    };

    // An odd number, so that the median is a run that took place and not a mean of two.
    const int runs = 9;
    struct Run
    {
        double alone, steps[3];   // the opening; shown over the open dataset, last row, first row
        // With an opening of 0.5 s and steps of 10, 15 and 7 ms this gives 0.064.
        double ratio() const { return (steps[0] + steps[1] + steps[2]) / alone; }
    };
    std::vector<Run> measured;
    for (int run = 0; run < runs; ++run) {
        // Detaches the grid first, so that closing and opening the dataset is timed without it.
        source.setDataSet(nullptr);
        data.close();
        QElapsedTimer timer;
        timer.start();
        data.open();
        const double alone = seconds(timer);

        timer.start();
        source.setDataSet(&data);
        // Shows the window in the first run only; later it is already visible, and this step is
        // the attaching and painting.
        view.show();
        paint();
        const double shown = seconds(timer);
        data.last();
        paint();
        const double last = seconds(timer);
        data.first();
        paint();
        const double total = seconds(timer);
        // The readings are cumulative, so each step is a difference: 10, 25 and 32 ms become 10,
        // 15 and 7.
        measured.push_back({alone, {shown, last - shown, total - last}});
        // Checked after the last reading, so it costs no measured time; a mismatch is reported,
        // but the run still counts.
        if (data.recordCount() != records || model.rowCount() != records || view.currentIndex().row() != 0)
            std::fprintf(stderr, "run %d: %d records, %d rows, current row %d\n", run, data.recordCount(),
                         model.rowCount(), view.currentIndex().row());
    }

    // Whole runs are sorted, not single times, so the figures printed below belong to one run and
    // add up to its ratio.
    std::sort(measured.begin(), measured.end(), [](const Run &a, const Run &b) { return a.ratio() < b.ratio(); });
    const Run &median = measured[measured.size() / 2];
    const double ratio = median.ratio();
    std::printf("records: %d, columns: %d, the run of the median ratio of %d runs\n", records, model.columnCount(), runs);
    std::printf("%-36s %8.1f ms\n", "dataset open alone", median.alone * 1e3);
    std::printf("%-36s %8.1f ms\n", "grid shown over the open dataset", median.steps[0] * 1e3);
    std::printf("%-36s %8.1f ms\n", "grid to the last row", median.steps[1] * 1e3);
    std::printf("%-36s %8.1f ms\n", "grid back to the first row", median.steps[2] * 1e3);
    std::printf("%-36s %8.1f ms\n", "grid added", (median.steps[0] + median.steps[1] + median.steps[2]) * 1e3);
    std::printf("ratio of each run, lowest first:");
    for (const Run &r : measured)
        std::printf(" %.3f", r.ratio());
    std::printf("\n");
    // The text is rounded but the comparison is not: 0.098 is printed as 0.10 and still meets the
    // goal.
    printGoal("grid-added-cost", QString::asprintf("%.2f of the open", ratio),
              QString::asprintf("< %.1f", target), ratio < target);
    return ratio < target ? 0 : 1;
}
