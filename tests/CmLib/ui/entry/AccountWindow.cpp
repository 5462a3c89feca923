/*
 * Builds a child window that edits the accounts of one bank, one record at a time, through three
 * edits on a single dataset. CreateLayout makes the components, BindData wires them and
 * DoAfterOpen puts a record into editing. BindData uses the pointers CreateLayout has filled, so
 * it must run second. A parent that is a data-entry window supplies both the master row that
 * selects the accounts and the bank key that new accounts receive.
 */
#include "tests/CmLib/ui/entry/AccountWindow.h"

#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/ui/controls/CmDataSource.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "platform/db/Field.h"
#include "tests/CmLib/ui/entry/BankTables.h"

void TfrmContas::CreateLayout()
{
    TClsNavChildDBForm::CreateLayout();
    setObjectName(QStringLiteral("frmContas"));
    cdsConta = AddComponent<TCmDataSet>(QStringLiteral("cdsConta"));
    dsConta = AddComponent<TCmDataSource>(QStringLiteral("dsConta"));
    lblAgencia = Add<TCmLabel>(Tool, QStringLiteral("lblAgencia"), QRect(12, 12, 80, 13));
    edtAgencia = Add<TCmSpockEdit>(Tool, QStringLiteral("edtAgencia"), QRect(12, 27, 80, 21));
    lblConta = Add<TCmLabel>(Tool, QStringLiteral("lblConta"), QRect(104, 12, 110, 13));
    edtConta = Add<TCmSpockEdit>(Tool, QStringLiteral("edtConta"), QRect(104, 27, 110, 21));
    lblGerente = Add<TCmLabel>(Tool, QStringLiteral("lblGerente"), QRect(226, 12, 280, 13));
    edtGerente = Add<TCmSpockEdit>(Tool, QStringLiteral("edtGerente"), QRect(226, 27, 280, 21));
}

void TfrmContas::BindData()
{
    TClsNavChildDBForm::BindData();
    SetCaptions(QStringLiteral("Conta"), QStringLiteral("Contas"), gnFemale);
    SetUpAccountDataSet(cdsConta);
    auto *bank = qobject_cast<TClsSpockDBForm *>(parentWidget());
    // The select's :BANCO parameter follows the parent's current bank. Without such a parent there
    // is no master, and the parameter has to be set by hand before the opening.
    cdsConta->setDataSource(bank ? bank->ActiveDataSource() : nullptr);
    // A new account belongs to the bank of the owner.
    cdsConta->OnNewRecord = [bank](orv::DataSet *dataSet) {
        // BANCO has no edit in this window, so it is filled here; an account saved without it
        // would not come back in the bank's select.
        if (bank && bank->ActiveDataSet())
            dataSet->fieldByName(QStringLiteral("BANCO"))
                ->setValue(bank->ActiveDataSet()->fieldByName(QStringLiteral("BANCO"))->value());
    };
    dsConta->setDataSet(cdsConta);
    SetActiveDataSource(dsConta);
    UseIDPrimaryKey = true;
    const std::tuple<TCmLabel *, TCmSpockEdit *, const char16_t *, const char *> fields[] = {
        {lblAgencia, edtAgencia, u"Agência", "NUM_AGENCIA"},
        {lblConta, edtConta, u"Conta", "NUM_CONTA"},
        {lblGerente, edtGerente, u"Gerente", "GERENTE"}};
    for (const auto &[label, edit, caption, field] : fields) {
        label->SetCaption(QString::fromUtf16(caption));
        label->SetFocusControl(edit);
        edit->SetDataSource(dsConta);
        edit->SetDataField(QLatin1StringView(field));
    }
}

void TfrmContas::DoAfterOpen()
{
    SetAreaActive(true);
    // An empty bank starts on a new account; otherwise the current one goes straight into editing.
    if (ActiveDataSet()->recordCount() == 0)
        InsertRecord();
    else
        EditRecord();
}
