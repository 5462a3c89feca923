#pragma once

#include "CmLib/ui/forms/ClsCustomDialog.h"

class TCmCheckBox;
class TCmGroupBox;
class TCmLabel;
class TCmPanel;
class TCmSpeedButton;
class TCmSpockEdit;
class TOrvIBTransaction;

// "Configuração Protocolo": the receipt settings (one copy or two, the top margin), which the
// courier dialog reads and stores, and the door to the background picture. Its owner gives it
// the transaction on which the picture is read and written.
class TfrmSelConfProtocolo : public TClsCustomDialog
{
    Q_OBJECT

public:
    explicit TfrmSelConfProtocolo(QWidget *owner = nullptr);
    ~TfrmSelConfProtocolo() override;

    TOrvIBTransaction *Transaction = nullptr;

    TCmGroupBox *gbVias = nullptr;
    TCmCheckBox *chbViaUnica = nullptr;
    TCmGroupBox *gbMargens = nullptr;
    TCmLabel *lblMargemTopo = nullptr;
    TCmSpeedButton *btnMargemTopo = nullptr;
    TCmSpockEdit *edtMargemTopo = nullptr;
    TCmPanel *pnlMargemTopo = nullptr;
    TCmGroupBox *gbAparencia = nullptr;
    TCmButton *btnMarca = nullptr;

    // "&Marca d'agua...": the picture dialog, modal, on this dialog's transaction.
    void btnMarcaClick();
    void btnCancelClick();

protected:
    void CreateLayout() override;
    void BindData() override;
};
