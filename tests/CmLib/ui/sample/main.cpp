// The window library's sample: a client dialog over the demo database.
//   cmui-sample [database] [--screenshot file.png]
// With --screenshot the dialog is drawn into the file and the program ends.
#include "Application.h"
#include "ClsDBDataModule.h"
#include "CmDataSet.h"
#include "FirebirdEnvironment.h"
#include "OrvIBDatabase.h"
#include "QMessageBoxPresenter.h"
#include "CmSpockEdit.h"
#include "SampleClientWindow.h"
#include "StartupWindowSteps.h"

#include "OrvStartup.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>

#include <cstdio>
#include <memory>

namespace {

// The main module without connection.ini: no keep-alive.
class SampleModule : public TClsDBDataModule
{
public:
    using TClsDBDataModule::TClsDBDataModule;

protected:
    int KeepAliveSetting() const override { return 0; }
};

} // namespace

int main(int argc, char *argv[])
{
    orv::ui::Application app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString screenshot;
    if (const qsizetype at = args.indexOf(QStringLiteral("--screenshot")); at >= 0 && at + 1 < args.size()) {
        screenshot = args.at(at + 1);
        args.remove(at, 2);
    }
    const QString database = args.value(0, QStringLiteral(ORV_TEST_BIN_DIR "/orv.gdb"));
    if (!QFileInfo::exists(database)) {
        std::fprintf(stderr, "Banco de demonstração não encontrado: %s (crie-o com orv-demodb)\n", qPrintable(database));
        return 1;
    }
    orv::MessagePresenter::install(std::make_shared<orv::QMessageBoxPresenter>());
    orv::ui::installStartupWindowSteps();
    OrvStartup();
    orv::ensureFirebirdEnvironment();
    std::unique_ptr<SampleModule> module(TClsDataModule::Create<SampleModule>(nullptr));
    module->dbMain->setDatabaseName(database);
    try {
        module->dbMain->open();
        std::unique_ptr<TfrmSampleClient> window(TClsForm::Create<TfrmSampleClient>(nullptr));
        window->cdsCliente->open();
        if (screenshot.isEmpty())
            return window->ShowModal() == mrOk ? 0 : 2;
        window->show();
        window->activateWindow();
        window->edtNome->setFocus();
        QTimer::singleShot(300, [&] {
            window->grab().save(screenshot);
            app.quit();
        });
        return app.exec();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
