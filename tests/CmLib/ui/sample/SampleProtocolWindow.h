#pragma once

#include "CmLib/ui/forms/ClsCustomDialog.h"

class TCmArea;
class TCmDataSet;
class TCmDataSource;
class TCmLabel;
class TCmPageArea;
class TCmPanel;
class TCmSpeedButton;
class TCmSpockDate;
class TCmSpockEdit;
class TCmSpockFloat;
class TCmSpockMemo;

// A protocol in a dialog, holding each edit control of the window library over the demo
// database: an area of numeric, date, list and lookup edits with their labels, panels and
// speed buttons, and a page area below.
class TfrmSampleProtocol : public TClsCustomDialog
{
    Q_OBJECT

public:
    using TClsCustomDialog::TClsCustomDialog;

    TCmDataSet *cdsProtocolo = nullptr;
    TCmDataSource *dsProtocolo = nullptr;
    TCmDataSet *cdsCliente = nullptr;
    TCmDataSource *dsCliente = nullptr;
    TCmDataSet *cdsPortador = nullptr;
    TCmArea *areProtocolo = nullptr;
    TCmLabel *lblProtocolo = nullptr;
    TCmSpockFloat *edtProtocolo = nullptr;
    TCmLabel *lblEmissao = nullptr;
    TCmSpockDate *edtEmissao = nullptr;
    TCmLabel *lblPrazo = nullptr;
    TCmSpockDate *edtPrazo = nullptr;
    TCmLabel *lblRetirada = nullptr;
    TCmSpeedButton *btnRetirada = nullptr;
    TCmSpockEdit *edtRetirada = nullptr;
    TCmPanel *pnlRetirada = nullptr;
    TCmLabel *lblCliente = nullptr;
    TCmSpeedButton *btnCliente = nullptr;
    TCmSpockFloat *edtCliente = nullptr;
    TCmPanel *pnlCliente = nullptr;
    TCmLabel *lblPortador = nullptr;
    TCmSpeedButton *btnPortador = nullptr;
    TCmSpockFloat *edtPortador = nullptr;
    TCmPanel *pnlPortador = nullptr;
    TCmLabel *lblDestinatario = nullptr;
    TCmSpockEdit *edtDestinatario = nullptr;
    TCmPageArea *pgcDetalhes = nullptr;
    TCmSpockMemo *memObservacao = nullptr;
    TCmLabel *lblArquivado = nullptr;
    TCmSpockDate *edtArquivado = nullptr;

protected:
    void CreateLayout() override;
    void BindData() override;

private:
    // A label above a control, linked to it.
    TCmLabel *addLabel(QWidget *parent, const QString &name, const QString &caption, QWidget *control);
    // A speed button, an edit and its description panel on one row.
    template <class Edit>
    Edit *addSelector(const QString &name, int top, int editWidth, int panelWidth, TCmSpeedButton *&button,
                      TCmPanel *&panel);
};
