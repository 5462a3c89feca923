#pragma once

#include "CmLib/core/data/LogErrorDataBase.h"
#include "CmLib/ui/forms/ClsForm.h"

#include <QtCore/QList>

class TCmButton;
class TCmImage;
class TCmLabel;
class TCmMemo;
class TCmPanel;
class TCmSpockEdit;

// "Erro no Banco de Dados": the database errors of the session, the newest first; the details
// (code, computer, moment, server) and the steps to the older ones show on request.
class TClsErrorHandler : public TClsForm
{
    Q_OBJECT

public:
    TClsErrorHandler(QWidget *owner, const QList<TLogErrorDataBase> &list);
    ~TClsErrorHandler() override;

    // Shows the viewer over the list, modally, and frees it.
    static void ShowErrors(const QList<TLogErrorDataBase> &list);
    static TClsErrorHandler *CreateWithList(QWidget *owner, const QList<TLogErrorDataBase> &list);

    TCmImage *IconImage = nullptr;
    TCmMemo *memMensagem = nullptr;
    TCmButton *bbtDetails = nullptr;
    TCmButton *bbtOk = nullptr;
    TCmPanel *pnlBckGround = nullptr;
    TCmLabel *lblCodigo = nullptr;
    TCmSpockEdit *edtCodigo = nullptr;
    TCmLabel *lblComputerName = nullptr;
    TCmSpockEdit *edtComputerName = nullptr;
    TCmLabel *lblDataHora = nullptr;
    TCmSpockEdit *edtDataHora = nullptr;
    TCmLabel *lblServidor = nullptr;
    TCmSpockEdit *edtServidor = nullptr;
    TCmLabel *lblMensagem = nullptr;
    TCmMemo *memMensagemLog = nullptr;
    TCmButton *bbtAnterior = nullptr;
    TCmButton *bbtProximo = nullptr;

    int Index() const { return m_index; }
    bool DetailsShown() const { return m_details; }

    void GoToError(int index);
    void ShowError();
    void UpdateButtons();
    void ApplyDetails();

    void bbtDetailsClick();
    void bbtAnteriorClick();
    void bbtProximoClick();

protected:
    void CreateLayout() override;
    void DoShow() override;

private:
    TCmSpockEdit *addField(TCmLabel *&label, const QString &name, const QString &caption, const QRect &geometry);

    const QList<TLogErrorDataBase> &m_list;
    int m_index = -1;
    bool m_details = false;
};
