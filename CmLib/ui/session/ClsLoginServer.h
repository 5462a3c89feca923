#pragma once

#include "CmLib/ui/forms/ClsHintForm.h"

class TCmButton;
class TCmLabel;
class TCmSpockEdit;

// The server dialog of the connection loop: the database name to try ("server:path", or a
// local file), or a new database made by TClsCreateDataBase. It only answers a name and a
// choice (modal result 2: give up); connecting and storing the name are the loop's business.
class TClsLoginServer : public TClsHintForm
{
    Q_OBJECT

public:
    explicit TClsLoginServer(QWidget *owner = nullptr);
    ~TClsLoginServer() override;

    TCmLabel *lblServerCaption = nullptr;
    TCmLabel *lblServerName = nullptr;
    TCmLabel *lblServidor = nullptr;
    TCmSpockEdit *edtServidor = nullptr;
    TCmButton *btCreateDB = nullptr;
    TCmButton *btConectar = nullptr;
    TCmButton *btCancelar = nullptr;
    TCmLabel *lblMotivo = nullptr;

    QString GetDatabaseName() const;
    // Why the last name did not connect, under the buttons; none hides it.
    void SetReason(const QString &reason);

    void btCreateDBClick();

protected:
    void CreateLayout() override;
    void DoShow() override;

private:
    void FormShow();
};
