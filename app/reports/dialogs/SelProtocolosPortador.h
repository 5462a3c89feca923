#pragma once

#include "CmLib/ui/report/windows/ClsReportSelect.h"

#include <QtCore/QStringList>

class TCmLabel;
class TCmSpockEdit;
class TfrmSelConfProtocolo;

// "Emissão dos protocolos selecionados para o Zaza do Portador": prints the receipts of every
// protocol of a courier's list, one or two copies each, through the receipt print driver. The
// output and mode are the print-options base's; the settings dialog holds the copies and the
// top margin, read when this dialog shows and stored when it closes.
class TfrmSelProtocolosPortador : public TClsReportSelect
{
    Q_OBJECT

public:
    explicit TfrmSelProtocolosPortador(QWidget *owner = nullptr);
    ~TfrmSelProtocolosPortador() override;

    // The courier's list: its protocol numbers in list order (the receipts print in
    // ascending number whatever the order).
    QStringList ProtocolIds;

    TCmLabel *lblPortador = nullptr;
    TCmSpockEdit *edtPortador = nullptr;
    TCmButton *btnMarca = nullptr;
    TfrmSelConfProtocolo *SettingsDialog = nullptr;

    // The copies and the margin of the logged user, into the settings dialog (on showing),
    // and back (on closing, whatever was printed).
    void LoadOptions();
    void StoreOptions();
    // "Configuração protocolo...": the settings dialog, modal.
    void btnMarcaClick();
    // "&Imprimir": the receipts of the list through the driver.
    void btnOKClick() override;

protected:
    void CreateLayout() override;
    void BindData() override;
    void DoCreate() override;
    void DoShow() override;
    void DoHide() override;
};
