// The window library's samples over the demo database: a client dialog, and a protocol dialog
// that holds each edit control.
//   cmui-sample [database] [--window cliente|protocolo] [--screenshot file.png]
// With --screenshot the dialog is drawn into the file and the program ends; the protocol
// dialog also draws its pop-ups into files named after it (file-lista.png: the drop-down list,
// file-zoom.png: a label's zoom window, file-localizar.png: a label's locate pop-up,
// file-consulta.png: the record browsed, its area greyed).
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/common/CmMessages.h"
#include "CmLib/ui/common/StartupWindowSteps.h"
#include "CmLib/ui/dialogs/QMessageBoxPresenter.h"
#include "CmLib/ui/edits/CmArea.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/edits/CmSpockFloat.h"
#include "CmLib/ui/edits/CmSpockList.h"
#include "CmLib/ui/edits/LabelLocateWindow.h"
#include "platform/firebird/FirebirdEnvironment.h"
#include "platform/rtl/BrazilianLocale.h"
#include "tests/CmLib/ui/sample/SampleClientWindow.h"
#include "tests/CmLib/ui/sample/SampleProtocolWindow.h"

#include "CmLib/core/framework/OrvStartup.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <functional>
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

QString takeOption(QStringList &args, const QString &name, const QString &fallback = QString())
{
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size())
        return fallback;
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

// The file beside the screenshot for one of its pop-ups.
QString besides(const QString &screenshot, const QString &suffix)
{
    const QFileInfo file(screenshot);
    return file.path() + u'/' + file.completeBaseName() + u'-' + suffix + u'.' + file.suffix();
}

// Steps run one after the other, each once the event loop has drawn what the one before did.
void runSteps(QList<std::function<void()>> steps)
{
    if (steps.isEmpty())
        return;
    QTimer::singleShot(300, [steps]() mutable {
        const std::function<void()> step = steps.takeFirst();
        step();
        runSteps(steps);
    });
}

int showClient(orv::ui::Application &app, const QString &screenshot)
{
    std::unique_ptr<TfrmSampleClient> window(TClsForm::Create<TfrmSampleClient>(nullptr));
    window->cdsCliente->open();
    if (screenshot.isEmpty())
        return window->ShowModal() == mrOk ? 0 : 2;
    window->show();
    window->activateWindow();
    window->edtNome->setFocus();
    runSteps({[&] {
        window->grab().save(screenshot);
        app.quit();
    }});
    return app.exec();
}

int showProtocol(orv::ui::Application &app, const QString &screenshot)
{
    std::unique_ptr<TfrmSampleProtocol> window(TClsForm::Create<TfrmSampleProtocol>(nullptr));
    window->cdsCliente->open();
    window->cdsPortador->open();
    window->cdsProtocolo->open();
    if (screenshot.isEmpty())
        return window->ShowModal() == mrOk ? 0 : 2;
    window->show();
    window->activateWindow();
    TfrmSampleProtocol *w = window.get();
    runSteps({
        [w] {
            w->cdsProtocolo->edit();
            w->edtCliente->setFocus();
        },
        [w, screenshot] { w->grab().save(screenshot); },
        [w] { orv::ui::sendMessage(w->edtRetirada, orv::ui::WM_CMSPOCKOPEN); },
        [w, screenshot] {
            if (QWidget *list = QApplication::activePopupWidget())
                list->grab().save(besides(screenshot, QStringLiteral("lista")));
            w->edtRetirada->SpockList()->CloseUp();
            w->lblCliente->ToggleZoom(nullptr);
        },
        [w, screenshot] {
            if (QWidget *zoom = w->lblCliente->ZoomWindow())
                zoom->grab().save(besides(screenshot, QStringLiteral("zoom")));
            w->lblCliente->ToggleZoom(nullptr);
            w->cdsProtocolo->cancel();
        },
        [w, screenshot] {
            w->grab().save(besides(screenshot, QStringLiteral("consulta")));
            // The locate pop-up is modal: it is drawn from inside its own loop.
            QTimer::singleShot(300, [w, screenshot] {
                if (auto *locate = w->lblProtocolo->findChild<orv::ui::LabelLocateWindow *>()) {
                    locate->ValueEdit()->SetText(QStringLiteral("3"));
                    locate->grab().save(besides(screenshot, QStringLiteral("localizar")));
                    locate->Close(mrCancel);
                }
            });
            w->lblProtocolo->ShowLocate();
        },
        [&app] { app.quit(); },
    });
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    orv::useBrazilianLocale();
    orv::ui::Application app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString screenshot = takeOption(args, QStringLiteral("--screenshot"));
    const QString kind = takeOption(args, QStringLiteral("--window"), QStringLiteral("cliente"));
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
        return kind == QLatin1String("protocolo") ? showProtocol(app, screenshot) : showClient(app, screenshot);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
