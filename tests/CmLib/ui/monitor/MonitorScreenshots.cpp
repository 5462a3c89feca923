// monitor_screenshots <folder>: the SQL monitor and the record history over a new copy of the
// demo database, saved as pictures to compare with their layouts: the monitor's three pages
// (monitor-events.png with an event chosen, monitor-history.png, monitor-options.png) after
// another window ran a few statements, and the history of a client edited three times
// (history.png). Run under Xvfb:
//   xvfb-run -a build/tests/monitor_screenshots /tmp
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/OrvStartup.h"
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/forms/OrvAppIniFileStorage.h"
#include "CmLib/ui/grid/CmListView.h"
#include "CmLib/ui/monitor/ClsLogHistory.h"
#include "CmLib/ui/monitor/ClsSQLMonitorForm.h"
#include "CmLib/ui/monitor/LogPanelList.h"
#include "platform/firebird/FirebirdEnvironment.h"
#include "platform/rtl/BrazilianLocale.h"
#include "tests/CmLib/ui/monitor/ClientForm.h"
#include "tests/support/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QTabWidget>

#include <cstdio>
#include <memory>

namespace {

// Lets the pending events run before the grab, so that changes made just before, such as a new
// page or current item, are in the picture. A failure is printed and returned rather than ending
// the program.
bool save(QWidget *window, const QDir &folder, const char *name)
{
    QCoreApplication::processEvents();
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (window->grab().save(path))
        return true;
    std::fprintf(stderr, "%s could not be saved\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    orv::useBrazilianLocale();
    orv::ui::Application app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: monitor_screenshots <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Holds the database and the INI file, and is removed when main() returns. It is declared
    // before the module, so it is destroyed after the module that has the database open.
    QTemporaryDir folder;
    const QString databaseName = folder.filePath(QStringLiteral("orv.gdb"));
    // A tool that cannot start or that crashes gives a negative value here, so the comparison with
    // zero covers those cases too.
    if (QProcess::execute(QStringLiteral(ORV_TEST_BIN_DIR "/orv-demodb"), {databaseName}) != 0) {
        std::fprintf(stderr, "the demo database could not be made\n");
        return 1;
    }
    OrvStartup();
    orv::ensureFirebirdEnvironment();
    // SetProgram() gets the address of this local, which is declared ahead of the module and the
    // windows and so outlives them.
    TOrvAppIniFileStorage storage;
    storage.SetFileName(folder.filePath(QStringLiteral("Zaza.ini")));
    TOrvAppIniFileStorage::SetProgram(&storage);
    std::unique_ptr<TClsDBDataModule> module(TClsDataModule::Create<TClsDBDataModule>(nullptr));
    module->dbMain->setDatabaseName(databaseName);
    module->dbMain->open();
    module->CmSQLGlobals->UsuarioID = 1;
    module->CmSQLGlobals->ModuloID = 10;
    module->CmSQLGlobals->Usuario = QStringLiteral("ADMIN");

    ShowSQLMonitor();
    // ShowSQLMonitor() hands back no pointer, so the window is looked up by type among the
    // top-level ones.
    TClsSQLMonitorForm *monitor = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<TClsSQLMonitorForm *>(window))
            monitor = found;
    monitor->activateWindow();
    monitor->findChild<TCmCheckBox *>(QStringLiteral("OptionTransact"))->click();
    QCoreApplication::processEvents();
    // A direct call runs the handler whether or not the display makes the window active.
    monitor->FormActivate();

    std::unique_ptr<ClientForm> clients(TClsForm::Create<ClientForm>(nullptr));
    clients->rename(1, QStringLiteral("Pão Dourado Padaria e Confeitaria"));
    clients->rename(2, QStringLiteral("Horizonte Contábil Associados"));
    clients->rename(1, QStringLiteral("Padaria Pão Dourado Ltda"));
    // Lets the traced events reach the monitor's list before one is chosen; item 1 is the second
    // event.
    QCoreApplication::processEvents();
    monitor->EventListView->setCurrentItem(monitor->EventListView->topLevelItem(1));
    bool saved = save(monitor, out, "monitor-events.png");
    monitor->PageControl1->setCurrentIndex(1);
    // save() stands to the left of && so that it runs even after an earlier picture failed, while
    // saved stays false once it is false.
    saved = save(monitor, out, "monitor-history.png") && saved;
    monitor->PageControl1->setCurrentIndex(2);
    saved = save(monitor, out, "monitor-options.png") && saved;
    // The pointer is not used after this, since the window is deleted once closed.
    monitor->close();

    // Rows of another program and of the supervisor beside the edits, a minute apart.
    orv::test::execute(*module->dbMain,
                       {"insert into USUARIO_LOG (USUARIOID, MODULOID, TABLEID, FORMNAME, TELA, LOG, LOG_TOKEN) values "
                        "(2, 3, 1, 'frmCliente', 'Clientes', 'Impressão da ficha do cliente', "
                        "'{8f14e45f-ceea-467a-9575-3b8d3c0a1e2b}')"});
    const QList<QVariantList> rows = orv::test::selectRows(*module->dbMain, QStringLiteral("select ID from USUARIO_LOG order by ID"));
    QStringList stamps;
    // The minutes are seven apart: the three edits get 14:12, 14:19 and 14:26, and the inserted
    // row 14:33. The sum needs no padding because it starts at 12, and it stays below 60 for up to
    // seven rows.
    for (qsizetype i = 0; i < rows.size(); ++i)
        stamps << QStringLiteral("update USUARIO_LOG set DATA = '2024-02-03', HORA = '14:%1:17' where ID = %2")
                      .arg(12 + 7 * i)
                      .arg(rows[i].value(0).toInt());
    orv::test::execute(*module->dbMain, stamps);
    std::unique_ptr<TClsLogHistory> history(TClsForm::Create<TClsLogHistory>(nullptr));
    history->FormName = QStringLiteral("frmCliente");
    history->TableID = 1;
    history->show();
    // Client 1 has panels for 14:33, 14:26 and 14:12, so index 1 is its second edit; the picture
    // shows that one as current.
    history->DBCtrlGrid1->setCurrentIndex(history->DBCtrlGrid1->model()->index(1, 0));
    saved = save(history.get(), out, "history.png") && saved;
    history->hide();
    // The exit code is 0 with all the pictures saved and 1 if one failed; a missing argument gave
    // 2 earlier.
    return saved ? 0 : 1;
}
