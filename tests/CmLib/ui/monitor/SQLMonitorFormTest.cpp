/*
 * Drives the SQL monitor as a user would, with a second window as the source of statements. run()
 * executes a select in that window; the main database traces it according to the monitor's check
 * boxes, and the resulting event lands in the monitor's list and in its history text. The tests
 * read those controls, or save them through a scripted dialog and read the file back. Monitors are
 * closed and deleted after each test, because the opener and the INI storage are shared by the
 * whole program.
 */
#include "CmLib/ui/monitor/ClsSQLMonitorForm.h"

#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/controls/CmMemo.h"
#include "CmLib/ui/controls/CmMenu.h"
#include "CmLib/ui/controls/CmRichEdit.h"
#include "CmLib/ui/export/SaveDialog.h"
#include "CmLib/ui/grid/CmListView.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"
#include "tests/CmLib/ui/WidgetTest.h"
#include "tests/CmLib/ui/monitor/ClientForm.h"
#include "tests/CmLib/ui/monitor/MonitorFixture.h"
#include "tests/support/RichTextReader.h"
#include "tests/support/SpreadsheetReader.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtWidgets/QMenu>

namespace {

// The accented literal makes the encoding visible in the saved files: a wrong one would change
// "Ação", and the comparisons with this text would fail.
const QString select = QStringLiteral("select NOME from CLIENTE where NOME <> 'Ação'");

// Adds a client window and helpers for the monitor to the connected demo database. A test opens
// the monitor with openMonitor(), checks the result for null, and then calls run() to give it
// something to record.
class SQLMonitor : public MonitorFixture
{
protected:
    // The order matters: monitors go first, while the INI storage and the database module they
    // work with are still in place. The opener is static, so it is emptied here to keep it from
    // reaching the next test.
    void TearDown() override
    {
        for (TClsSQLMonitorForm *monitor : openMonitors())
            monitor->close();
        deleteClosed();
        TClsForm::SetSQLMonitorOpener({});
        MonitorFixture::TearDown();
    }

    // A closed monitor remains a top-level widget until its deferred deletion runs, so hidden ones
    // are left out of the count.
    static QList<TClsSQLMonitorForm *> openMonitors()
    {
        QList<TClsSQLMonitorForm *> found;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *monitor = qobject_cast<TClsSQLMonitorForm *>(window); monitor && monitor->isVisible())
                found << monitor;
        return found;
    }

    // The monitor as the user opens it: shown, then active.
    TClsSQLMonitorForm *openMonitor()
    {
        ShowSQLMonitor();
        const QList<TClsSQLMonitorForm *> monitors = openMonitors();
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded by hand and the caller gets null to assert on.
        if (monitors.size() != 1) {
            ADD_FAILURE() << monitors.size() << " monitors open";
            return nullptr;
        }
        EXPECT_TRUE(orv::test::activate(monitors.first()));
        return monitors.first();
    }

    // Runs a select in the other window and lets the monitor hear it.
    void run(const QString &sql)
    {
        clients->run(sql);
        orv::test::settle();
    }

    // The boxes are found by object name; a name that matches none gives null, which the callers
    // do not check before clicking.
    TCmCheckBox *box(TClsSQLMonitorForm *monitor, const char *name)
    {
        return monitor->findChild<TCmCheckBox *>(QString::fromLatin1(name));
    }

    // Created with the fixture object, before SetUp() runs. The base class members exist by then,
    // so the demo database is there, and this window is destroyed before it.
    std::unique_ptr<ClientForm> clients{TClsForm::Create<ClientForm>(nullptr)};
};

TEST_F(SQLMonitor, TheHotKeyOpensOneMonitorAtATime)
{
    TClsForm::SetSQLMonitorOpener(ShowSQLMonitor);
    // The second round starts with a monitor already open. The client window is activated again so
    // that the key comes from there, and the count must still be one.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(orv::test::activate(clients.get()));
        clients->btnAbrir->setFocus();
        orv::test::press(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        EXPECT_EQ(openMonitors().size(), 1);
    }
}

TEST_F(SQLMonitor, ItsMenuStandsAboveThePagesAndOpensWithAltA)
{
    TClsSQLMonitorForm *monitor = openMonitor();
    ASSERT_TRUE(monitor);
    const TCmMenu *bar = monitor->MainMenu1;
    const QRect actions = bar->actionGeometry(monitor->Actions1->menuAction());
    EXPECT_FALSE(actions.isEmpty());
    EXPECT_TRUE(bar->rect().contains(actions)) << bar->height() << " pixels high";
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a bar at y = 0 with a
    // height of 22 has its bottom at 21, and the pages must start at 22.
    EXPECT_EQ(monitor->PageControl1->y(), bar->geometry().bottom() + 1);

    orv::test::press(Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(monitor->Actions1->isVisible());
    // An open popup menu would hold on to keyboard and mouse input, so it is closed before the
    // test ends.
    monitor->Actions1->close();
}

TEST_F(SQLMonitor, TracingFollowsTheBoxesWhileTheMonitorIsOpen)
{
    // A QPointer turns null when its object is deleted, which is how the end of the test sees that
    // closing also destroyed the window.
    QPointer<TClsSQLMonitorForm> monitor = openMonitor();
    ASSERT_TRUE(monitor);
    // Only "Execute Statements" is checked in the layout.
    EXPECT_EQ(monitor->Caption(), QStringLiteral("Orv Solutions SQLMonitor"));
    EXPECT_EQ(demo.module()->dbMain->traceFlags(), orv::TraceFlags(orv::TraceFlag::QExecute));

    // One click turns Prepare on and the other turns Execute off, so the flags must change to
    // Prepare alone, without reopening the window.
    box(monitor, "OptionQPrepare")->click();
    box(monitor, "OptionQExecute")->click();
    EXPECT_EQ(demo.module()->dbMain->traceFlags(), orv::TraceFlags(orv::TraceFlag::QPrepare));
    run(select);
    // Without this the loop below would pass on an empty list.
    ASSERT_GT(monitor->EventListView->topLevelItemCount(), 0);
    for (int i = 0; i < monitor->EventListView->topLevelItemCount(); ++i)
        EXPECT_TRUE(monitor->EventListView->topLevelItem(i)->text(1).contains(QStringLiteral("[Prepare]")));

    monitor->close();
    deleteClosed();
    EXPECT_FALSE(monitor);
    EXPECT_EQ(demo.module()->dbMain->traceFlags(), orv::TraceFlags());
}

TEST_F(SQLMonitor, CatchesAStatementRunByAnotherWindow)
{
    TClsSQLMonitorForm *monitor = openMonitor();
    ASSERT_TRUE(monitor);
    run(select);
    // With Execute as the one box checked, a select makes a single event.
    ASSERT_EQ(monitor->EventListView->topLevelItemCount(), 1);
    const QTreeWidgetItem *item = monitor->EventListView->topLevelItem(0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d$")).match(item->text(0)).hasMatch())
        << item->text(0).toStdString();
    EXPECT_TRUE(item->text(1).contains(QStringLiteral("[Execute] ") + select)) << item->text(1).toStdString();
    EXPECT_TRUE(item->text(1).endsWith(QStringLiteral("</br>")));
    EXPECT_FALSE(item->text(1).contains(QStringLiteral("[Application"), Qt::CaseInsensitive));

    // Choosing the item fills the memo. The list keeps a statement on one line with "</br>" at
    // each line end, and the memo shows real line breaks in those places, the last one included.
    monitor->EventListView->setCurrentItem(monitor->EventListView->topLevelItem(0));
    EXPECT_EQ(monitor->CurrentEventMemo->toPlainText(),
              QString(item->text(1)).replace(QStringLiteral("</br>"), QStringLiteral("\n")));

    const QStringList history = monitor->EventHistoryText->toPlainText().split(u'\n');
    // An entry is the rule, the time, the statement and an empty line, each ended by a line break.
    // Splitting at those four breaks gives five parts, the last one empty.
    ASSERT_EQ(history.size(), 5);
    EXPECT_EQ(history[0], QString(75, u'_'));
    EXPECT_EQ(history[1], item->text(0));
    EXPECT_TRUE(history[2].endsWith(QStringLiteral("[Execute] ") + select));
    EXPECT_EQ(history[3], QString());
    EXPECT_EQ(history[4], QString());
}

TEST_F(SQLMonitor, SavesTheHistoryAsPlainTextInUtf8)
{
    TClsSQLMonitorForm *monitor = openMonitor();
    ASSERT_TRUE(monitor);
    run(select);
    run(QStringLiteral("select ID from CLIENTE"));
    const QString path = folder.filePath(QStringLiteral("log"));
    // Filter 1 is plain text. The name is given without an extension, and the file is then
    // expected with ".txt" added.
    dialog->queueAnswer(path, 1);
    monitor->SaveToFile1->trigger();

    QFile file(path + QStringLiteral(".txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file starts with the three bytes of the UTF-8 mark and an empty line of two bytes, which
    // is why the text is read from byte 5 on.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    const QStringList lines = QString::fromUtf8(bytes.mid(5)).split(QStringLiteral("\r\n"));
    const QString time0 = monitor->EventListView->topLevelItem(0)->text(0);
    const QString time1 = monitor->EventListView->topLevelItem(1)->text(0);
    // Two entries of four lines make eight, and the text after the last line end is a ninth, empty
    // part.
    ASSERT_EQ(lines.size(), 9) << lines.join(u'|').toStdString();
    EXPECT_EQ(lines[0], QString(75, u'_'));
    EXPECT_EQ(lines[1], time0);
    EXPECT_TRUE(lines[2].endsWith(select)) << lines[2].toStdString();  // "Ação" in UTF-8
    EXPECT_EQ(lines[3], QString());
    EXPECT_EQ(lines[4], QString(75, u'_'));
    EXPECT_EQ(lines[5], time1);
    EXPECT_TRUE(lines[6].endsWith(QStringLiteral("select ID from CLIENTE")));
    EXPECT_EQ(lines[7], QString());
    EXPECT_EQ(lines[8], QString());  // after the last line's CR LF
    EXPECT_EQ(monitor->EventViewerDialog->FilterIndex(), 1);
}

TEST_F(SQLMonitor, AFailedSaveSaysWhy)
{
    TClsSQLMonitorForm *monitor = openMonitor();
    ASSERT_TRUE(monitor);
    run(select);
    const QString missing = folder.filePath(QStringLiteral("sem-pasta/log.txt"));
    dialog->queueAnswer(missing, 1);
    try {
        // The handler is called directly so that the exception arrives in this try block; Qt does
        // not support exceptions that pass through a signal's connection, as they would with
        // trigger().
        monitor->SaveToFile1Click();
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const orv::Exception &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + missing))
            << error.message().toStdString();
    }
}

TEST_F(SQLMonitor, SavesTheHistoryAsRichText)
{
    TClsSQLMonitorForm *monitor = openMonitor();
    ASSERT_TRUE(monitor);
    run(select);
    const QString path = folder.filePath(QStringLiteral("log.rtf"));
    // Filter 2 is rich text; the name already ends in ".rtf" and is used as it stands.
    dialog->queueAnswer(path, 2);
    monitor->SaveToFile1->trigger();

    const orv::test::RichText text = orv::test::readRichText(path);
    ASSERT_TRUE(text.error.isEmpty()) << text.error.toStdString();
    QTextDocument read;
    read.setHtml(text.html);
    // Both sides are trimmed, so blank lines at the ends do not count; the text between must be
    // the same.
    EXPECT_EQ(read.toPlainText().trimmed(), monitor->EventHistoryText->toPlainText().trimmed());

    // The rule and the time in bold blue "Courier New" 9, the time underlined; the statement
    // in "Arial" 9, black.
    int checked = 0;
    // A fragment is a stretch of text with one format, so the rule, the time and the statement
    // arrive separately and can be checked one by one.
    for (QTextBlock block = read.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QString run = it.fragment().text();
            const QStringList families = format.fontFamilies().toStringList();
            if (run.trimmed().isEmpty())
                continue;
            EXPECT_EQ(format.fontPointSize(), 9) << run.toStdString();
            // The time is recognised by its colon. The statement's line can hold a colon too,
            // after the name of the dataset, so text with "select" is kept out of this branch.
            if (run.contains(QStringLiteral("___")) || (run.contains(u':') && !run.contains(QStringLiteral("select")))) {
                EXPECT_TRUE(families.contains(QStringLiteral("Courier New"))) << run.toStdString();
                EXPECT_EQ(format.fontWeight(), QFont::Bold) << run.toStdString();
                EXPECT_EQ(format.foreground().color(), QColor(Qt::blue)) << run.toStdString();
                // Underlining is expected for the time and not for the rule, which shares the rest
                // of the format.
                EXPECT_EQ(format.fontUnderline(), !run.contains(QStringLiteral("___"))) << run.toStdString();
                ++checked;
            } else if (run.contains(QStringLiteral("select"))) {
                EXPECT_TRUE(families.contains(QStringLiteral("Arial"))) << run.toStdString();
                EXPECT_NE(format.fontWeight(), QFont::Bold);
                EXPECT_EQ(format.foreground().color(), QColor(Qt::black));
                ++checked;
            }
        }
    // One fragment each for the rule, the time and the statement. The count fails if a kind was
    // not found or if its format changes halfway and splits it.
    EXPECT_EQ(checked, 3);
}

TEST_F(SQLMonitor, SavesTheEventsAsASpreadsheetWithLongStatementsOverSeveralCells)
{
    TClsSQLMonitorForm *monitor = openMonitor();
    ASSERT_TRUE(monitor);
    run(select);
    // Longer than a cell holds (65,527 characters): the comment travels with the statement.
    const QString comment = QStringLiteral("/*") + QString(70000, u'x') + QStringLiteral("*/");
    // The comment alone is 70,004 characters, more than one cell of 65,527 but less than two, so
    // the event text needs exactly two cells.
    run(QStringLiteral("select ID from CLIENTE ") + comment);
    const QString path = folder.filePath(QStringLiteral("log.xls"));
    dialog->queueAnswer(path, 3);
    monitor->SaveToFile1->trigger();

    const orv::test::Spreadsheet sheet = orv::test::readSpreadsheet(path);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    ASSERT_EQ(sheet.rows.size(), 3);
    // The heading is compared in its first two cells, whatever else the row holds.
    EXPECT_EQ(sheet.rows[0].mid(0, 2), QStringList({"Event Time", "Event Text"}));
    for (int row = 1; row < 3; ++row) {
        // Sheet row 0 is the heading, so row 1 belongs to event 0. Joining the cells after the
        // time must give back the list text without a gap or a repeated character at the cut.
        const QTreeWidgetItem *item = monitor->EventListView->topLevelItem(row - 1);
        EXPECT_EQ(sheet.rows[row][0], item->text(0));
        EXPECT_EQ(sheet.rows[row].mid(1).join(QString()), item->text(1));
    }
    // The time and two cells of text; the first of these is filled to the limit, 65,535 - 8 =
    // 65,527 characters.
    EXPECT_EQ(sheet.rows[2].size(), 3);
    EXPECT_EQ(sheet.rows[2][1].size(), 0xFFFF - 8);
    EXPECT_TRUE(sheet.rows[1][1].endsWith(select + QStringLiteral("</br>")));  // Windows-1252 in the sheet
}

TEST_F(SQLMonitor, KeepsItsBoxesAndFilterPerUser)
{
    TClsSQLMonitorForm *monitor = openMonitor();
    ASSERT_TRUE(monitor);
    box(monitor, "OptionQFetch")->click();
    box(monitor, "OptionTransact")->click();
    // Saving with filter 2 changes the dialog's index from its earlier value, so that there is a
    // choice to remember.
    dialog->queueAnswer(folder.filePath(QStringLiteral("log.rtf")), 2);
    monitor->SaveToFile1->trigger();
    monitor->close();
    deleteClosed();

    // Read after the monitor has been closed and deleted, when its settings have been written.
    const orv::IniFile ini(storage.FileName());
    // The section joins the user name set by the fixture and the window's caption, which keeps the
    // settings of two users apart.
    const QString section = QStringLiteral("ADMIN-Orv Solutions SQLMonitor");
    EXPECT_EQ(ini.readString(section, u"EventViewerDialog.FilterIndex", QString()), QStringLiteral("2"));
    EXPECT_EQ(ini.readString(section, u"OptionQFetch.Checked", QString()), QStringLiteral("true"));
    EXPECT_EQ(ini.readString(section, u"OptionQPrepare.Checked", QString()), QStringLiteral("false"));

    monitor = openMonitor();
    ASSERT_TRUE(monitor);
    // Execute was checked from the start and the two clicks added Fetch and Transact. The new
    // window must apply the stored boxes to the database as well as show them.
    EXPECT_EQ(demo.module()->dbMain->traceFlags(),
              orv::TraceFlag::QExecute | orv::TraceFlag::QFetch | orv::TraceFlag::Transact);
    EXPECT_EQ(monitor->EventViewerDialog->FilterIndex(), 2);
}

TEST_F(SQLMonitor, StaysOnTopAndClearsItsLog)
{
    TClsSQLMonitorForm *monitor = openMonitor();
    ASSERT_TRUE(monitor);
    run(select);
    // An event is chosen so that the memo has text; otherwise finding it empty after ClearLog1
    // would prove nothing.
    monitor->EventListView->setCurrentItem(monitor->EventListView->topLevelItem(0));

    monitor->StayOnTop1->trigger();
    EXPECT_TRUE(monitor->StayOnTop1->isChecked());
    EXPECT_TRUE(monitor->windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a window when its flags change, so it has to be shown again; this is checked after
    // switching on and after switching off.
    EXPECT_TRUE(monitor->isVisible());
    monitor->StayOnTop1->trigger();
    EXPECT_FALSE(monitor->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(monitor->isVisible());

    monitor->ClearLog1->trigger();
    EXPECT_EQ(monitor->EventListView->topLevelItemCount(), 0);
    EXPECT_TRUE(monitor->CurrentEventMemo->toPlainText().isEmpty());
    EXPECT_TRUE(monitor->EventHistoryText->toPlainText().isEmpty());
    // Clearing must not stop the tracing: the next statement is recorded as the first event of an
    // empty list.
    run(select);
    EXPECT_EQ(monitor->EventListView->topLevelItemCount(), 1);
}

} // namespace
