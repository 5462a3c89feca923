/*
 * Builds a dialog for one protocol record, with two further datasets that serve its client and
 * bearer lookups. CreateLayout makes the datasets and controls and fills the members; BindData
 * relies on them to set queries, columns, lookups and the links between each edit, its button and
 * its panel. Lookups run through areProtocolo, which is handed SampleLookUp as its function. The
 * datasets are not opened here, so the caller opens them before showing the window.
 */
#include "tests/CmLib/ui/sample/SampleProtocolWindow.h"

#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/ui/common/CommonProperties.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmDataSource.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/controls/CmSpeedButton.h"
#include "CmLib/ui/edits/CmArea.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmPageArea.h"
#include "CmLib/ui/edits/CmSpockDate.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/edits/CmSpockFloat.h"
#include "CmLib/ui/edits/CmSpockList.h"
#include "CmLib/ui/edits/CmSpockMemo.h"
#include "tests/CmLib/ui/sample/SampleLookUp.h"

void TfrmSampleProtocol::CreateLayout()
{
    TClsCustomDialog::CreateLayout();
    SetClientSize(500, 390);
    SetCaption(QStringLiteral("Protocolo"));
    cdsProtocolo = AddComponent<TCmDataSet>(QStringLiteral("cdsProtocolo"));
    dsProtocolo = AddComponent<TCmDataSource>(QStringLiteral("dsProtocolo"));
    cdsCliente = AddComponent<TCmDataSet>(QStringLiteral("cdsCliente"));
    dsCliente = AddComponent<TCmDataSource>(QStringLiteral("dsCliente"));
    cdsPortador = AddComponent<TCmDataSet>(QStringLiteral("cdsPortador"));

    areProtocolo = Add<TCmArea>(pnArea, QStringLiteral("areProtocolo"), QRect(2, 2, 496, 196));
    // The area spans 2 to 198 vertically and the page area below starts at 202, so a new row in
    // the area means moving the pages and growing the client size.
    areProtocolo->SetBevelOuter(bvNone);
    edtProtocolo = Add<TCmSpockFloat>(areProtocolo, QStringLiteral("edtProtocolo"), QRect(12, 24, 73, 21));
    // A control must exist before its label, because addLabel reads the control's position.
    lblProtocolo = addLabel(areProtocolo, QStringLiteral("lblProtocolo"), QStringLiteral("Protocolo No."), edtProtocolo);
    edtEmissao = Add<TCmSpockDate>(areProtocolo, QStringLiteral("edtEmissao"), QRect(96, 24, 81, 21));
    lblEmissao = addLabel(areProtocolo, QStringLiteral("lblEmissao"), QStringLiteral("Emissão"), edtEmissao);
    edtPrazo = Add<TCmSpockDate>(areProtocolo, QStringLiteral("edtPrazo"), QRect(188, 24, 81, 21));
    lblPrazo = addLabel(areProtocolo, QStringLiteral("lblPrazo"), QStringLiteral("Prazo limite"), edtPrazo);
    // This row is placed by hand since it starts at 280 rather than 12, but it keeps the gaps of
    // addSelector: 2 pixels between button and edit, 4 between edit and panel.
    btnRetirada = Add<TCmSpeedButton>(areProtocolo, QStringLiteral("btnRetirada"), QRect(280, 24, 21, 21));
    edtRetirada = Add<TCmSpockEdit>(areProtocolo, QStringLiteral("edtRetirada"), QRect(303, 24, 29, 21));
    pnlRetirada = Add<TCmPanel>(areProtocolo, QStringLiteral("pnlRetirada"), QRect(336, 24, 148, 21));
    lblRetirada = addLabel(areProtocolo, QStringLiteral("lblRetirada"), QStringLiteral("Tipo"), edtRetirada);
    edtCliente = addSelector<TCmSpockFloat>(QStringLiteral("Cliente"), 68, 61, 384, btnCliente, pnlCliente);
    lblCliente = addLabel(areProtocolo, QStringLiteral("lblCliente"), QStringLiteral("Cliente"), edtCliente);
    edtPortador = addSelector<TCmSpockFloat>(QStringLiteral("Portador"), 112, 61, 384, btnPortador, pnlPortador);
    lblPortador = addLabel(areProtocolo, QStringLiteral("lblPortador"), QStringLiteral("Portador"), edtPortador);
    btnPortador->setText(QStringLiteral("1"));
    edtDestinatario = Add<TCmSpockEdit>(areProtocolo, QStringLiteral("edtDestinatario"), QRect(12, 156, 472, 21));
    lblDestinatario = addLabel(areProtocolo, QStringLiteral("lblDestinatario"), QStringLiteral("Destinatário"),
                               edtDestinatario);

    pgcDetalhes = Add<TCmPageArea>(pnArea, QStringLiteral("pgcDetalhes"), QRect(8, 202, 484, 140));
    // Each page is the parent of its own controls, so their coordinates count from the page and
    // not from pnArea.
    QWidget *tabObservacao = pgcDetalhes->AddPage(QStringLiteral("tabObservacao"), QStringLiteral("Observação"));
    QWidget *tabArquivo = pgcDetalhes->AddPage(QStringLiteral("tabArquivo"), QStringLiteral("Arquivamento"));
    memObservacao = Add<TCmSpockMemo>(tabObservacao, QStringLiteral("memObservacao"), QRect(6, 6, 466, 98));
    edtArquivado = Add<TCmSpockDate>(tabArquivo, QStringLiteral("edtArquivado"), QRect(6, 24, 81, 21));
    lblArquivado = addLabel(tabArquivo, QStringLiteral("lblArquivado"), QStringLiteral("Arquivado em"), edtArquivado);

    btnOK->SetModalResult(mrOk);
    btnOK->SetDefault(true);
    btnCancel->SetModalResult(mrCancel);
    btnCancel->SetCancel(true);
}

// Places the label by the control's current position: a control at (35, 68) gets a label at (35,
// 53). Moving the control afterwards does not move the label. In a selector row the label
// therefore stands over the edit, not over the button.
TCmLabel *TfrmSampleProtocol::addLabel(QWidget *parent, const QString &name, const QString &caption, QWidget *control)
{
    auto *label = Add<TCmLabel>(parent, name, QRect(control->x(), control->y() - 15, 80, 13));
    label->SetCaption(caption);
    label->SetFocusControl(control);
    return label;
}

// Button and panel come back through the references and the edit as the result. With an edit width
// of 61, the edit runs from 35 to 96 and the panel starts at 100; a panel width of 384 then ends
// at 484, level with the right edge of edtDestinatario. The name is joined to the prefixes btn,
// edt and pnl.
template <class Edit>
Edit *TfrmSampleProtocol::addSelector(const QString &name, int top, int editWidth, int panelWidth,
                                      TCmSpeedButton *&button, TCmPanel *&panel)
{
    button = Add<TCmSpeedButton>(areProtocolo, QStringLiteral("btn") + name, QRect(12, top, 21, 21));
    auto *edit = Add<Edit>(areProtocolo, QStringLiteral("edt") + name, QRect(35, top, editWidth, 21));
    panel = Add<TCmPanel>(areProtocolo, QStringLiteral("pnl") + name, QRect(39 + editWidth, top, panelWidth, 21));
    return edit;
}

void TfrmSampleProtocol::BindData()
{
    cdsProtocolo->setSelectSQL(QStringLiteral("SELECT ID, CLIENTEID, EMISSAO, PRAZOLIMITE, DESTINATARIO, RETIRADA, "
                                              "OBSERVACAO, VODA_PORTADORID, ARQUIVADO FROM PROTOCOLODIGI ORDER BY ID"));
    dsProtocolo->setDataSet(cdsProtocolo);
    cdsCliente->setSelectSQL(QStringLiteral("SELECT ID, NOME, CIDADE, UF, CEP FROM CLIENTE ORDER BY ID"));
    dsCliente->setDataSet(cdsCliente);
    // The joined name is given the alias NOME so that both lookups can use the same result field.
    // In SQL, a null in either part makes the whole name null.
    cdsPortador->setSelectSQL(QStringLiteral("SELECT ID, USUARIO, PRIMEIRO_NOME || ' ' || ULTIMO_NOME AS NOME "
                                             "FROM USUARIO ORDER BY ID"));

    // The edits differ in type, so the table holds them by their common base, which is enough for
    // the settings in the loop. Each column of the protocol query appears here once.
    const std::pair<TCmSpockCustom *, const char *> fields[] = {
        {edtProtocolo, "ID"},        {edtEmissao, "EMISSAO"},        {edtPrazo, "PRAZOLIMITE"},
        {edtRetirada, "RETIRADA"},   {edtCliente, "CLIENTEID"},      {edtPortador, "VODA_PORTADORID"},
        {edtDestinatario, "DESTINATARIO"}, {memObservacao, "OBSERVACAO"}, {edtArquivado, "ARQUIVADO"},
    };
    for (const auto &[edit, field] : fields) {
        edit->SetDataSource(dsProtocolo);
        edit->SetDataField(QLatin1StringView(field));
        edit->SetFocusColor(clInfoBk);
    }
    // The number is given once, when the protocol is made.
    edtProtocolo->CommonProperties()->SetOwnerCommands({ocDoControl, ocInsertOnly});
    // The number is an identifier, so 1234 is to show without decimals or a thousands separator.
    edtProtocolo->SetDecimalPlaces(0);
    edtProtocolo->SetUseSeparator(false);

    edtRetirada->SetEditKind(ekList);
    // Items and values pair up by position: the first item stores N and the second S. Both lists
    // must keep the same order and length, and the separator must match the text between number
    // and word in the items.
    edtRetirada->SpockList()->SetItems({QStringLiteral("1 - Entrega"), QStringLiteral("2 - Retirada")});
    edtRetirada->SpockList()->SetValues({QStringLiteral("N"), QStringLiteral("S")});
    edtRetirada->SpockList()->SetSeparator(QStringLiteral(" - "));
    edtRetirada->SpockList()->SetMapValues(true);
    edtRetirada->SpockList()->SetHeight(60);

    // The shown fields are parted by semicolons because SampleLookUp splits them there. They need
    // not include the key: the bearer list shows USUARIO and NOME, while the key field is still
    // ID.
    const std::tuple<TCmSpockFloat *, TCmSpeedButton *, TCmPanel *, TCmDataSet *, const char *, const char *> lookups[] = {
        {edtCliente, btnCliente, pnlCliente, cdsCliente, "ID;NOME", "Escolha o Cliente"},
        {edtPortador, btnPortador, pnlPortador, cdsPortador, "USUARIO;NOME", "Escolha o Portador"},
    };
    for (const auto &[edit, button, panel, lookUp, shown, caption] : lookups) {
        edit->SetEditKind(ekLookup);
        edit->SetDecimalPlaces(0);
        edit->SetUseSeparator(false);
        edit->SetLookUpDataSet(lookUp);
        edit->SetLookUpKeyField(QStringLiteral("ID"));
        edit->SetLookUpResultField(QStringLiteral("NOME"));
        edit->SetLookUpShowFields(QLatin1StringView(shown));
        edit->SetLookUpCaption(QLatin1StringView(caption));
    }
    // The list edit joins the two lookups here, as all three have a button and a panel to link and
    // style alike.
    const std::tuple<TCmSpockCustom *, TCmSpeedButton *, TCmPanel *> selectors[] = {
        {edtRetirada, btnRetirada, pnlRetirada}, {edtCliente, btnCliente, pnlCliente},
        {edtPortador, btnPortador, pnlPortador},
    };
    for (const auto &[edit, button, panel] : selectors) {
        edit->SetCmSpeedButton(button);
        edit->SetCmPanel(panel);
        button->SetFocusControl(edit);
        button->SetCmIcon(bcBlack);
        button->SetLayout(blGlyphRight);
        button->SetFlat(true);
        panel->SetFocusControl(edit);
        panel->SetBevelOuter(bvLowered);
        panel->SetAlignment(taLeftJustify);
    }
    // Matches the caption 1 given to this button in CreateLayout; change the two together.
    btnPortador->SetShortCut(scCtrl | '1');

    // The client's label shows where the client is; the others locate by their field.
    lblCliente->ZoomOptions().SetDataSource(dsCliente);
    // These columns come from cdsCliente, so its query must go on selecting them although no edit
    // shows them.
    for (const char *field : {"CIDADE", "UF", "CEP"})
        lblCliente->ZoomItems().Add(QLatin1StringView(field));
    lblCliente->ZoomOptions().SetEnabled(true);

    areProtocolo->SetDataSource(dsProtocolo);
    // SampleLookUp ignores its form class arguments and uses a plain list dialog, which is why
    // SampleLookUpForm can be a factory that returns null.
    areProtocolo->LookUpFunction = SampleLookUp;
    areProtocolo->LookUpFormClass = SampleLookUpForm;
    pgcDetalhes->SetDataSource(dsProtocolo);
}
