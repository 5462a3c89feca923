#include "conduit/ConduitHost.h"
#include "conduit/AnswerFilePresenters.h"
#include "conduit/CourierChoice.h"
#include "conduit/Dados.h"
#include "conduit/HotSyncLogPresenters.h"
#include "conduit/SelPortador.h"

#include "components/pfg/HotSyncActionForm.h"
#include "components/pfg/HotSyncActionOptions.h"
#include "components/pfg/VodaDesktop.h"

#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/ui/dialogs/QMessageBoxPresenter.h"
#include "platform/firebird/FirebirdEnvironment.h"
#include "platform/zaza-desktop/scripting/RecordingShellOpener.h"
#include "platform/zaza-desktop/scripting/ScriptedAnswers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>

#include <dlfcn.h>

namespace orv::voda {
namespace {

QString libraryFolder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&libraryFolder), &info) || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

// The Firebird root the library ships beside itself (where the desktop program's is), so
// that both use one configuration; the default one when there is none.
QString firebirdRootBesideLibrary()
{
    const QString root = libraryFolder() + QStringLiteral("/firebird");
    return QFileInfo::exists(root + QStringLiteral("/firebird.conf")) ? root : QString();
}

// A window can be answered only when the host's GUI application draws on a display: drawn
// offscreen (a HotSync Manager started without one), a modal window would wait for ever.
bool someoneCanAnswer()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal";
}

void installPresenters()
{
    zaza::RecordingShellOpener::installFromEnvironment();
    if (zaza::ScriptedAnswers::active()) {
        MessagePresenter::install(std::make_shared<AnswerFileMessagePresenter>());
        installCourierChoicePresenter(chooseCourierFromAnswers);
        TpfgHotSyncActionOptions::InstallPresenter(showHotSyncActionFromAnswers);
    } else if (someoneCanAnswer()) {
        // The windows carry their own Portuguese texts: the host's translators stay its own.
        MessagePresenter::install(std::make_shared<QMessageBoxPresenter>());
        installCourierChoicePresenter(TfrmSelPortador::ChooseInWindow);
        TpfgHotSyncActionOptions::InstallPresenter(TpfgHotSyncActionForm::ShowModalFor);
    } else {
        MessagePresenter::install(std::make_shared<HotSyncLogMessagePresenter>());
        installCourierChoicePresenter(chooseCourierWithoutWindow);
        TpfgHotSyncActionOptions::InstallPresenter(showHotSyncActionWithoutWindow);
    }
}

// Binds the desktop libraries and tells the user what failed; false when the conduit
// cannot run without what is missing.
bool bindDesktopLibraries()
{
    const bool bound = BindVodaLibraries();
    for (const QString &message : VodaBindingMessages())
        showMessage({message, QString(), MessageIcon::Error, MessageButtons::Ok});
    return bound;
}

TDados *&slot()
{
    static TDados *dados = nullptr;
    return dados;
}

void freeDataModule()
{
    delete slot();
    slot() = nullptr;
}

} // namespace

TDados *conduitDataModule()
{
    static const bool ready = [] {
        ensureFirebirdEnvironment(firebirdRootBesideLibrary());
        installPresenters();
        if (!bindDesktopLibraries())
            return false;
        slot() = new TDados;
        qAddPostRoutine(freeDataModule);
        return true;
    }();
    return ready ? slot() : nullptr;
}

} // namespace orv::voda
