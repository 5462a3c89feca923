/*
 * Checks a user name and password against the database and, on success, fills the application's
 * globals with the user and the modules. btnLoginClick drives it: CheckLogin looks the user up
 * into m_user and compares digests or has a first password chosen, and the click then either
 * stores the outcome and closes or counts a failed try. The queries share the transaction of SQL,
 * which FormShow starts if need be and FormClose commits. ModuloID must be set before a login is
 * tried, as both the lookup and the globals take it.
 */
#include "CmLib/ui/session/ClsLogin.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmIBSQL.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/MD5.h"
#include "CmLib/core/session/SilentLogin.h"
#include "CmLib/ui/common/VirtualKeys.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/dialogs/ShowMessage.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/session/ClsLoginConfirmUser.h"
#include "platform/registry/Registry.h"

#include <memory>

namespace {

const QString serversKey = QStringLiteral("\\Software\\OrvSolutions\\Servers");
// Equals the limit in TClsLoginConfirmUser; were this one smaller, a longer password chosen there
// could not be typed here.
constexpr int passwordLength = 10;
constexpr int attempts = 3;

// Used for storing a first password as well as for checking one, so both sides must go on sharing
// it.
QString digestOf(const QString &password)
{
    return MD5Print(MD5String(password));
}

} // namespace

TClsLogin::TClsLogin(QWidget *owner) : TClsHintForm(owner)
{
    OnCreate = [this](QObject *) { FormCreate(); };
}

TClsLogin::~TClsLogin() = default;

void TClsLogin::CreateLayout()
{
    SetCaption(QStringLiteral("Login"));
    SetBorderStyle(bsDialog);
    SetBorderIcons({});
    SetClientSize(265, 151);
    TClsHintForm::CreateLayout();
    lblUser = Add<TCmLabel>(this, QStringLiteral("lblUser"), QRect(16, 20, 50, 13));
    lblUser->SetCaption(QStringLiteral("Usuário:"));
    edtUser = Add<TCmSpockEdit>(this, QStringLiteral("edtUser"), QRect(72, 16, 177, 21));
    edtUser->SetCharCase(ecUpperCase);
    edtUser->SetMaxLength(orv::userNameLength);
    lblUser->SetFocusControl(edtUser);
    lblPass = Add<TCmLabel>(this, QStringLiteral("lblPass"), QRect(16, 48, 50, 13));
    lblPass->SetCaption(QStringLiteral("Senha:"));
    edtPass = Add<TCmSpockEdit>(this, QStringLiteral("edtPass"), QRect(72, 44, 177, 21));
    edtPass->SetPasswordChar(QLatin1Char('*'));
    edtPass->SetMaxLength(passwordLength);
    lblPass->SetFocusControl(edtPass);
    chbRemember = Add<TCmCheckBox>(this, QStringLiteral("chbRemember"), QRect(72, 72, 150, 17));
    chbRemember->setText(QStringLiteral("Lembrar Usuário"));
    chbRemember->SetChecked(true);
    btnLogin = Add<TCmButton>(this, QStringLiteral("btnLogin"), QRect(72, 100, 86, 25));
    btnLogin->setText(QStringLiteral("&Login"));
    btnLogin->SetDefault(true);
    btnCancel = Add<TCmButton>(this, QStringLiteral("btnCancel"), QRect(163, 100, 86, 25));
    btnCancel->setText(QStringLiteral("&Cancelar"));
    btnCancel->SetCancel(true);
    SQL = AddComponent<TCmIBSQL>(QStringLiteral("SQL"));
}

void TClsLogin::BindData()
{
    connect(btnLogin, &QPushButton::clicked, this, &TClsLogin::btnLoginClick);
    connect(btnCancel, &QPushButton::clicked, this, &TClsLogin::btnCancelClick);
}

void TClsLogin::DoShow()
{
    TClsHintForm::DoShow();
    FormShow();
}

void TClsLogin::DoHide()
{
    FormClose();
    TClsHintForm::DoHide();
}

void TClsLogin::KeyDown(int &key, TShiftState shift)
{
    // Enter in the password, the last field, logs in instead of moving on to the check box.
    const bool plain = !(shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (key == orv::ui::VK_RETURN && plain && ActiveControl() == edtPass) {
        // Zero marks the key as used up, since the click takes its place.
        key = 0;
        btnLogin->click();
        return;
    }
    TClsHintForm::KeyDown(key, shift);
}

void TClsLogin::FormCreate()
{
    // Counts the try in progress, not the failures, hence the start at 1.
    m_tryCount = 1;
}

void TClsLogin::FormShow()
{
    // Has to come before the choice of focus, which depends on whether a name was filled in.
    LoadRememberedUser();
    if (!SQL->transaction()->active())
        SQL->transaction()->startTransaction();
    if (edtUser->Text().isEmpty())
        edtUser->SetFocus();
    else
        edtPass->SetFocus();
}

void TClsLogin::FormClose()
{
    if (SQL->transaction()->active())
        SQL->transaction()->commit();
}

void TClsLogin::LoadRememberedUser()
{
    orv::Registry registry;
    registry.openKey(serversKey, true);
    const QString remember = registry.readString(QStringLiteral("REMEMBER"));
    // Absent on a machine's first start: checked.
    chbRemember->SetChecked(remember == u"True" || remember.isEmpty());
    if (chbRemember->isChecked())
        edtUser->SetText(registry.readString(QStringLiteral("USER")));
}

void TClsLogin::SaveRememberedUser()
{
    orv::Registry registry;
    registry.openKey(serversKey, true);
    // The name is written even when the box is unchecked; LoadRememberedUser then does not fill it
    // in, because REMEMBER reads False.
    registry.writeString(QStringLiteral("USER"), edtUser->Text());
    registry.writeString(QStringLiteral("REMEMBER"), chbRemember->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
}

void TClsLogin::btnLoginClick()
{
    if (CheckLogin()) {
        SaveRememberedUser();
        TCmSQLGlobals &globals = *TClsDBDataModule::Current()->CmSQLGlobals;
        // The dialog's way leaves module 3 out of the user's modules.
        m_user.fillGlobals(globals, edtUser->Text(), ModuloID,
                           orv::LoginUser::modules(*SQL, m_user.id, {QStringLiteral("3")}));
        m_result = true;
        SetModalResult(mrOk);
        return;
    }
    orv::ui::ShowMessage(QStringLiteral("Login Incorreto."));
    edtPass->SetFocus();
    // The count starts at 1, so failures make it 2, 3 and 4; the third exceeds 3 and closes the
    // dialog. Giving up in the first-password dialog counts as a failure as well.
    if (++m_tryCount > attempts) {
        m_result = false;
        SetModalResult(mrCancel);
    }
}

void TClsLogin::btnCancelClick()
{
    SetModalResult(mrCancel);
}

bool TClsLogin::CheckLogin()
{
    // The result stays in m_user, where ChooseFirstPassword takes the id from and btnLoginClick
    // the data for the globals.
    m_user = orv::LoginUser::lookUp(*SQL, edtUser->Text(), ModuloID);
    bool valid = false;
    // A deactivated user is refused before anything else: the first-password way would let
    // one in.
    if (!m_user.found() || m_user.deactivated)
        valid = false;
    else if (m_user.withoutPassword())
        valid = ChooseFirstPassword();
    else
        valid = m_user.password.trimmed() == digestOf(edtPass->Text());
    if (!valid) {
        // Wipes what the lookup found, so a refused user leaves no id or module name behind.
        m_user.id = 0;
        m_user.moduleName.clear();
    }
    return valid;
}

// Has the password chosen in a modal dialog and stores its digest for m_user.id, so the lookup
// must have run. What stands in edtPass is not compared on this path.
bool TClsLogin::ChooseFirstPassword()
{
    std::unique_ptr<TClsLoginConfirmUser> confirm(TClsForm::Create<TClsLoginConfirmUser>(this));
    confirm->edtUsuario->SetText(edtUser->Text());
    confirm->ShowModal();
    if (!confirm->Confirmed())
        return false;
    SQL->ExecText(QStringLiteral("update USUARIO set  SENHA = '") + digestOf(confirm->edtPassword->Text())
                  + QStringLiteral("' where ID = ") + QString::number(m_user.id));
    SQL->close();
    // Makes the new password permanent yet keeps the transaction active, since btnLoginClick goes
    // on to query the user's modules through the same SQL.
    SQL->transaction()->commitRetaining();
    return true;
}
