/*
 * Builds a dialog for one client record and ties its controls to a dataset. CreateLayout makes the
 * components and controls and stores them in the members; BindData then gives the dataset its
 * query and links each control to a column, so it needs those members already set. Neither opens
 * cdsCliente: that is left to the code that shows the window.
 */
#include "tests/CmLib/ui/sample/SampleClientWindow.h"

#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/controls/CmDataSource.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/edits/CmSpockMemo.h"

void TfrmSampleClient::CreateLayout()
{
    // The base goes first: pnArea, btnOK and btnCancel, used below, are inherited and not made
    // here.
    TClsCustomDialog::CreateLayout();
    SetCaption(QStringLiteral("Cliente"));
    cdsCliente = AddComponent<TCmDataSet>(QStringLiteral("cdsCliente"));
    dsCliente = AddComponent<TCmDataSource>(QStringLiteral("dsCliente"));
    edtCodigo = addField(lblCodigo, QStringLiteral("Codigo"), QStringLiteral("Código"), 12, 24, 73);
    edtNome = addField(lblNome, QStringLiteral("Nome"), QStringLiteral("Razão social"), 96, 24, 385);
    edtFantasia = addField(lblFantasia, QStringLiteral("Fantasia"), QStringLiteral("Nome fantasia"), 12, 68, 233);
    edtCnpj = addField(lblCnpj, QStringLiteral("Cnpj"), QStringLiteral("CNPJ/CPF"), 256, 68, 125);
    edtCidade = addField(lblCidade, QStringLiteral("Cidade"), QStringLiteral("Cidade"), 12, 112, 233);
    edtUF = addField(lblUF, QStringLiteral("UF"), QStringLiteral("UF"), 256, 112, 29);
    edtCep = addField(lblCep, QStringLiteral("Cep"), QStringLiteral("CEP"), 296, 112, 73);
    chkNotaFiscal = Add<TCmCheckBox>(pnArea, QStringLiteral("chkNotaFiscal"), QRect(384, 114, 100, 17));
    lblObservacoes = Add<TCmLabel>(pnArea, QStringLiteral("lblObservacoes"), QRect(12, 141, 80, 13));
    lblObservacoes->SetCaption(QStringLiteral("Observações"));
    memObservacoes = Add<TCmSpockMemo>(pnArea, QStringLiteral("memObservacoes"), QRect(12, 156, 469, 48));
    lblObservacoes->SetFocusControl(memObservacoes);
    memObservacoes->SetScrollBars(ssVertical);
    btnOK->SetModalResult(mrOk);
    btnOK->SetDefault(true);
    btnCancel->SetModalResult(mrCancel);
    btnCancel->SetCancel(true);
}

// Makes a label and its edit as a pair, returning the edit and setting the label through the
// reference. The label starts 15 pixels higher and is 13 tall, so an edit at top 24 has its label
// from 9 to 22, two pixels clear of it.
TCmSpockEdit *TfrmSampleClient::addField(TCmLabel *&label, const QString &name, const QString &caption, int left,
                                         int top, int width)
{
    label = Add<TCmLabel>(pnArea, QStringLiteral("lbl") + name, QRect(left, top - 15, width, 13));
    label->SetCaption(caption);
    auto *edit = Add<TCmSpockEdit>(pnArea, QStringLiteral("edt") + name, QRect(left, top, width, 21));
    label->SetFocusControl(edit);
    edit->SetFocusColor(clInfoBk);
    return edit;
}

void TfrmSampleClient::BindData()
{
    // ID orders the rows but has no control; every other column is bound below, so a renamed
    // column must change in both places.
    cdsCliente->setSelectSQL(QStringLiteral("SELECT ID, CODIGO, NOME, FANTASIA, CNPJ_CPF, CIDADE, UF, CEP, "
                                            "IMP_NF, OBSERVACOES FROM CLIENTE ORDER BY ID"));
    dsCliente->setDataSet(cdsCliente);
    const std::pair<TCmSpockEdit *, const char *> fields[] = {
        {edtCodigo, "CODIGO"}, {edtNome, "NOME"}, {edtFantasia, "FANTASIA"}, {edtCnpj, "CNPJ_CPF"},
        {edtCidade, "CIDADE"}, {edtUF, "UF"}, {edtCep, "CEP"},
    };
    for (const auto &[edit, field] : fields) {
        edit->SetDataSource(dsCliente);
        edit->SetDataField(QLatin1StringView(field));
    }
    edtCnpj->SetEditMask(QStringLiteral("99.999.999/9999-99;0; "));
    chkNotaFiscal->setText(QStringLiteral("Imprime NF"));
    // IMP_NF holds letters, not a boolean: S stands for checked and N for unchecked.
    chkNotaFiscal->SetValueForTrue(QStringLiteral("S"));
    chkNotaFiscal->SetValueForFalse(QStringLiteral("N"));
    chkNotaFiscal->SetDataSource(dsCliente);
    chkNotaFiscal->SetDataField(QStringLiteral("IMP_NF"));
    memObservacoes->SetDataSource(dsCliente);
    memObservacoes->SetDataField(QStringLiteral("OBSERVACOES"));
}
