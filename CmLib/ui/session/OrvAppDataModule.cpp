/*
 * Joins the core modules, which only know callbacks, to the dialogs that answer them. The
 * constructor hooks the main database module and the application's exception handler, BindDataSets
 * hooks the connect and schema-version modules, and ConnectAndLogin then starts the connection,
 * during which those callbacks open their dialogs. Answers travel back through reference
 * parameters such as retry, skipBackup and proceed. The main database module has to exist before
 * this one is constructed, or its hooks are not installed.
 */
#include "CmLib/ui/session/OrvAppDataModule.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/core/framework/OrvException.h"
#include "CmLib/core/framework/OrvMessage.h"
#include "CmLib/core/framework/OrvVars.h"
#include "CmLib/core/schema/OrvDBVersionCommon.h"
#include "CmLib/core/schema/OrvDBVersionCommonSingleton.h"
#include "CmLib/core/session/OrvDBConnectModule.h"
#include "CmLib/core/session/OrvDBConnectModuleSingleton.h"
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/dialogs/ShowMessage.h"
#include "CmLib/ui/forms/OrvAppIniFileStorage.h"
#include "CmLib/ui/session/ClsBackupAuth.h"
#include "CmLib/ui/session/ClsCmUserNotPermission.h"
#include "CmLib/ui/session/ClsControlVersion.h"
#include "CmLib/ui/session/ClsErrorHandler.h"
#include "CmLib/ui/session/ClsLoginServer.h"
#include "CmLib/ui/session/ExecuteLogin.h"
#include "platform/firebird/IBError.h"
#include "platform/rtl/Exception.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>

#include <memory>

namespace {

// The owner of the upgrade dialogs: the main window once there is one.
QWidget *mainWindow()
{
    // OrvMainFormRef points to the main form's pointer, so both levels are tested: the reference
    // may be set before the form exists.
    return OrvMainFormRef && *OrvMainFormRef ? *OrvMainFormRef : nullptr;
}


// The captions of the program's windows, for the error logs.
QStringList windowCaptions()
{
    // Top-level widgets that are not a TClsForm are left out; hidden forms are listed too.
    QStringList captions;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<TClsForm *>(window))
            captions << form->Caption();
    return captions;
}

} // namespace

TOrvAppDataModule::TOrvAppDataModule(QObject *owner, bool bind)
    : TClsDataModule(owner, bind)
    , OrvIniStorage(new TOrvAppIniFileStorage(this))
{
    OrvIniStorage->setObjectName(QStringLiteral("OrvIniStorage"));
    TOrvAppIniFileStorage::SetProgram(OrvIniStorage);
    if (TClsDBDataModule *main = TClsDBDataModule::Current()) {
        main->OnError = [this](QObject *sender, const std::exception &error, const QList<TLogErrorDataBase> &log) {
            ShowError(sender, error, log);
        };
        main->OnUserNotPermission = [this](const QString &routine, const QString &supervisor) {
            UserNotPermission(routine, supervisor);
        };
        main->FormCaptions = windowCaptions;
        // The handler holds a guarded pointer, not a plain one, because it is kept by the
        // application and may be called after the main module has been destroyed.
        const QPointer<TClsDBDataModule> handler(main);
        orv::ui::Application::SetExceptionHandler([handler](QObject *sender, const std::exception &error) {
            if (handler)
                handler->HandleException(sender, error);
        });
    }
}

TOrvAppDataModule::~TOrvAppDataModule()
{
    // The callbacks on the main module capture this object, so they are cleared here; left in
    // place, a later error would call into a destroyed module.
    orv::ui::Application::SetExceptionHandler({});
    if (TClsDBDataModule *main = TClsDBDataModule::Current()) {
        main->OnError = nullptr;
        main->OnUserNotPermission = nullptr;
        main->FormCaptions = nullptr;
    }
    // The dialog is created without an owner, so nobody else deletes it. Deleting is harmless when
    // the pointer is already null.
    delete LoginServer;
}

void TOrvAppDataModule::BindDataSets()
{
    TClsDataModule::BindDataSets();
    TOrvDBConnectModule *connect = TOrvDBConnectModuleSingleton::GetInstance();
    connect->OnBeforeConnect = [this](QObject *sender) { BeforeConnect(sender); };
    connect->OnAfterConnect = [this](QObject *sender) { AfterConnect(sender); };
    connect->OnConnectError = [this](QString &name, bool &retry) { ConnectError(name, retry); };
    const auto version = TOrvDBVersionCommonSingleton::GetInstance();
    version->OnBackupAuth = [this](bool hosted, bool &skip) { BackupAuth(hosted, skip); };
    version->OnControlVersion = [this](orv::IBDatabase *database, bool skip, bool &proceed) {
        ControlVersion(database, skip, proceed);
    };
}

bool TOrvAppDataModule::ConnectAndLogin()
{
    QString message;
    // The message is shown whether or not the connection succeeded, and before any login dialog.
    // ExecuteLogin runs only when connected is true.
    const bool connected = TOrvDBConnectModuleSingleton::GetInstance()->Connect(message);
    if (!message.isEmpty())
        OrvMessage(message, TOrvDlgType::dtInformation, {TOrvDlgButton::dbOK}, TOrvDlgButton::dbOK);
    return connected && ExecuteLogin();
}

void TOrvAppDataModule::BeforeConnect(QObject *)
{
    // Each connection loop starts with a fresh dialog; one left from an earlier loop is discarded
    // first.
    delete LoginServer;
    LoginServer = TClsForm::Create<TClsLoginServer>(nullptr);
}

void TOrvAppDataModule::AfterConnect(QObject *)
{
    // LoginServer is a QPointer, so it turns null by itself here and ConnectError can test it
    // later.
    delete LoginServer;
}

// Both parameters are answers to the connection loop: retry is only ever set to false, and name
// changes only when the dialog is not cancelled. For example, a first failure opens the dialog
// with the reason; a second asks the question with the reason below it, where No ends the attempts
// and Yes opens the dialog without a reason.
void TOrvAppDataModule::ConnectError(QString &name, bool &retry)
{
    // The flag is copied before it is cleared, since the rest of the method still needs to know
    // whether this was the first failure.
    const bool first = FirstConnectError;
    FirstConnectError = false;
    QString question = QStringLiteral("Não foi possível conectar o banco de dados, deseja tentar novamente?");
    const QString reason = TOrvDBConnectModuleSingleton::GetInstance()->LastError();
    if (!reason.isEmpty())
        question += QStringLiteral("\n\n") + reason;
    if (!first
        && OrvMessage(question,
                      TOrvDlgType::dtConfirmation, {TOrvDlgButton::dbYes, TOrvDlgButton::dbNo}, TOrvDlgButton::dbNo)
               != orv::IdYes) {
        retry = false;
        return;
    }
    if (!LoginServer)
        LoginServer = TClsForm::Create<TClsLoginServer>(nullptr);
    // The first failure goes straight to the dialog, which says why; a later one's question did.
    LoginServer->SetReason(first ? reason : QString());
    if (LoginServer->ShowModal() == mrCancel)
        retry = false;
    else
        name = LoginServer->GetDatabaseName();
}

void TOrvAppDataModule::ShowError(QObject *, const std::exception &error, const QList<TLogErrorDataBase> &databaseLog)
{
    // The pointer form of dynamic_cast gives null for other exceptions instead of throwing. The
    // conflict test has to precede the general database branch, which would otherwise take
    // conflicts too.
    const auto *database = dynamic_cast<const orv::IBError *>(&error);
    // A row another program is writing is no fault of the database: a warning, in its words.
    if (database && database->isConflict()) {
        orv::MessageRequest request;
        request.caption = QStringLiteral("Registro em uso");
        request.text = database->message();
        request.icon = orv::MessageIcon::Warning;
        orv::showMessage(request);
    } else if (database)
        TClsErrorHandler::ShowErrors(databaseLog);
    else
        orv::ui::ShowMessage(orv::errorText(error));
}

void TOrvAppDataModule::BackupAuth(bool isHostedServer, bool &skipBackup)
{
    // The dialog lives only for this call; its answer is read after ShowModal returns and before
    // it is destroyed.
    std::unique_ptr<TClsBackupAuth> dialog(TClsForm::Create<TClsBackupAuth>(mainWindow()));
    dialog->IsHostedServer = isHostedServer;
    dialog->ShowModal();
    skipBackup = dialog->SkipBackup();
}

void TOrvAppDataModule::ControlVersion(orv::IBDatabase *database, bool skipBackup, bool &proceed)
{
    std::unique_ptr<TClsControlVersion> dialog(TClsForm::Create<TClsControlVersion>(mainWindow()));
    // The dialog's inputs are filled before ShowModal, and Proceed is read back afterwards.
    dialog->Database = database;
    dialog->SkipBackup = skipBackup;
    dialog->ShowModal();
    proceed = dialog->Proceed;
}

void TOrvAppDataModule::UserNotPermission(const QString &routine, const QString &supervisor)
{
    TClsCmUserNotPermission::Execute(routine, supervisor);
}

TOrvAppDataModule *TOrvAppDataModuleSingleton::GetInstance()
{
    // A guarded pointer: once the application object has destroyed the module it reads as null
    // rather than dangling.
    static QPointer<TOrvAppDataModule> instance;
    static bool initializing = false;
    if (instance)
        return instance;
    // Reached when code that runs during the module's creation asks for the instance; without this
    // check it would start creating a second one.
    if (initializing)
        OrvRaise(QStringLiteral("OrvAppDataModule Singleton is still initializing"));
    initializing = true;
    try {
        instance = TClsDataModule::Create<TOrvAppDataModule>(QCoreApplication::instance());
    } catch (...) {
        // Reset before rethrowing, so that a later request can try again instead of reporting an
        // initialization still in progress.
        initializing = false;
        throw;
    }
    initializing = false;
    return instance;
}
