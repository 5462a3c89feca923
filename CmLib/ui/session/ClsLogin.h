#pragma once

#include "CmLib/core/session/LoginUser.h"
#include "CmLib/ui/forms/ClsHintForm.h"

class TCmButton;
class TCmCheckBox;
class TCmIBSQL;
class TCmLabel;
class TCmSpockEdit;

// "Login": the user's name and password, checked against the password's digest; the last
// name typed is remembered in the registry. A user without a password yet chooses one in
// TClsLoginConfirmUser. Three wrong attempts end the login.
class TClsLogin : public TClsHintForm
{
    Q_OBJECT

public:
    explicit TClsLogin(QWidget *owner = nullptr);
    ~TClsLogin() override;

    TCmLabel *lblUser = nullptr;
    TCmSpockEdit *edtUser = nullptr;
    TCmLabel *lblPass = nullptr;
    TCmSpockEdit *edtPass = nullptr;
    TCmCheckBox *chbRemember = nullptr;
    TCmButton *btnLogin = nullptr;
    TCmButton *btnCancel = nullptr;
    TCmIBSQL *SQL = nullptr;

    // The module logged into (set before showing).
    int ModuloID = 0;
    // True once a login succeeded.
    bool Result() const { return m_result; }
    int TryCount() const { return m_tryCount; }

    void btnLoginClick();
    void btnCancelClick();

protected:
    void CreateLayout() override;
    void BindData() override;
    void DoShow() override;
    void DoHide() override;
    void KeyDown(int &key, TShiftState shift) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    bool CheckLogin();
    // The first password of a user who has none: true once it is chosen and stored.
    bool ChooseFirstPassword();
    void LoadRememberedUser();
    void SaveRememberedUser();

    orv::LoginUser m_user;
    bool m_result = false;
    int m_tryCount = 0;
};
