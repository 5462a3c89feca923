#pragma once

#include "CmLib/ui/forms/ClsHintForm.h"

class TCmButton;
class TCmImage;
class TCmLabel;
class TCmPanel;
class TCmSpockEdit;
class TOrvIBTransaction;

// "Marca D'agua": chooses, stores or clears the picture printed behind the item lines of
// every graphic receipt page (the company row's picture). The picture shown is read when the
// dialog opens; a chosen file is stored as it closes, and a store that fails keeps it open on
// the file. Its owner gives it the transaction.
class TfrmMarcaDagua : public TClsHintForm
{
    Q_OBJECT

public:
    explicit TfrmMarcaDagua(QWidget *owner = nullptr);
    ~TfrmMarcaDagua() override;

    TOrvIBTransaction *Transaction = nullptr;

    TCmLabel *lblArquivo = nullptr;
    TCmSpockEdit *edtArquivo = nullptr;
    TCmButton *CmButton3 = nullptr;   // "&Escolher..."
    TCmPanel *pnlImagem = nullptr;
    TCmImage *imgMarca = nullptr;     // 670 x 320, the picture centred
    TCmButton *CmButton1 = nullptr;   // "&Limpar"
    TCmButton *CmButton2 = nullptr;   // "&Fechar"

    void LoadPicture();
    void SavePicture();
    void ClearPicture();

    void CmButton3Click();
    void CmButton1Click();
    void CmButton2Click();

protected:
    void CreateLayout() override;
    void BindData() override;
    void DoShow() override;
    bool CloseQuery() override;

private:
    void showPicture(const QImage &picture);
    // Tells why the chosen file is not taken, and forgets it.
    void refuseChoice(const QString &why);
};
