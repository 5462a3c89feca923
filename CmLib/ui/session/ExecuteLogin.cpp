/*
 * Chooses between a silent login and the modal login dialog; the dialog is the fallback, so its
 * result decides when the silent way is not open or fails.
 */
#include "CmLib/ui/session/ExecuteLogin.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/framework/OrvVars.h"
#include "CmLib/core/session/SilentLogin.h"
#include "CmLib/ui/session/ClsLogin.h"

#include <memory>

namespace {

constexpr int serviceInvoiceModule = 13;

bool loginInDialog()
{
    std::unique_ptr<TClsLogin> login(TClsForm::Create<TClsLogin>(nullptr));
    login->ModuloID = OrvModuleID;
    login->ShowModal();
    return login->Result();
}

} // namespace

bool ExecuteLogin(const QStringList &arguments)
{
    // value(1) yields an empty string when the argument is absent, so one emptiness test covers
    // both cases.
    const QString name = OrvModuleID == serviceInvoiceModule ? QString() : arguments.value(1);
    if (!name.isEmpty() && orv::loginSilently(*TClsDBDataModule::Current(), name, OrvModuleID))
        return true;
    return loginInDialog();
}
