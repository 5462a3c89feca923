/*
 * Builds a data-entry window with banks as the master and their accounts in a detail grid, on a
 * transaction the window creates for itself. CreateLayout makes the components and controls;
 * BindData then links datasets, sources and edits and connects the buttons to the record
 * operations of the base class, so it needs the pointers filled first. The accounts button opens a
 * modal child window with this one as parent, and through that parent the child finds its bank.
 */
#include "tests/CmLib/ui/entry/BankWindow.h"

#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmDataSource.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGrid.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"
#include "tests/CmLib/ui/entry/AccountWindow.h"
#include "tests/CmLib/ui/entry/BankTables.h"

#include <memory>

void TfrmBancos::CreateLayout()
{
    TClsSpockDBForm::CreateLayout();
    setObjectName(QStringLiteral("frmBancos"));
    trBancos = AddComponent<TOrvIBTransaction>(QStringLiteral("trBancos"));
    cdsBanco = AddComponent<TCmDataSet>(QStringLiteral("cdsBanco"));
    dsBanco = AddComponent<TCmDataSource>(QStringLiteral("dsBanco"));
    cdsConta = AddComponent<TCmDataSet>(QStringLiteral("cdsConta"));
    dsConta = AddComponent<TCmDataSource>(QStringLiteral("dsConta"));
    // The table holds the addresses of the members, because the buttons do not exist yet and the
    // loop below stores each new one in its member.
    const std::pair<TCmButton **, const char *> tools[] = {
        {&bbtNovo, "bbtNovo"}, {&bbtGravar, "bbtGravar"}, {&bbtCancelar, "bbtCancelar"},
        {&bbtExcluir, "bbtExcluir"}, {&bbtContas, "bbtContas"}};
    // The buttons stand edge to edge: their left sides fall at 1, 87, 173, 259 and 345.
    int left = 1;
    for (const auto &[button, name] : tools) {
        *button = Add<TCmButton>(Tool, QLatin1StringView(name), QRect(left, 1, 86, 24));
        left += 86;
    }
    lblBanco = Add<TCmLabel>(this, QStringLiteral("lblBanco"), QRect(12, 36, 60, 13));
    edtBanco = Add<TCmSpockEdit>(this, QStringLiteral("edtBanco"), QRect(12, 51, 60, 21));
    lblNome = Add<TCmLabel>(this, QStringLiteral("lblNome"), QRect(84, 36, 300, 13));
    edtNome = Add<TCmSpockEdit>(this, QStringLiteral("edtNome"), QRect(84, 51, 300, 21));
    lblContas = Add<TCmLabel>(this, QStringLiteral("lblContas"), QRect(12, 80, 200, 13));
    grdContas = Add<TCmDBGrid>(this, QStringLiteral("grdContas"), QRect(12, 95, 768, 146));
}

void TfrmBancos::BindData()
{
    TClsSpockDBForm::BindData();
    SetCaptions(QStringLiteral("Banco"), QStringLiteral("Bancos"), gnMale);
    // Reads see what other transactions have committed, and nowait makes a lock conflict fail at
    // once instead of holding up the window.
    trBancos->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    trBancos->setDefaultAction(orv::TransactionAction::RollbackRetaining);
    SetUpBankDataSet(cdsBanco);
    dsBanco->setDataSet(cdsBanco);
    SetUpAccountDataSet(cdsConta);
    // The accounts' :BANCO parameter comes from the current row of dsBanco, so the grid follows
    // the bank the window stands on.
    cdsConta->setDataSource(dsBanco);
    dsConta->setDataSet(cdsConta);
    SetActiveTransaction(trBancos);
    SetActiveDataSource(dsBanco);
    // The active source covers the banks only, so the accounts dataset has to be named separately.
    AddDataSets({cdsConta});
    UseIDPrimaryKey = true;
    Fields = QStringLiteral("BANCO;NOME");

    lblBanco->SetCaption(QStringLiteral("Banco"));
    lblBanco->SetFocusControl(edtBanco);
    edtBanco->SetDataSource(dsBanco);
    edtBanco->SetDataField(QStringLiteral("BANCO"));
    lblNome->SetCaption(QStringLiteral("Nome"));
    lblNome->SetFocusControl(edtNome);
    edtNome->SetDataSource(dsBanco);
    edtNome->SetDataField(QStringLiteral("NOME"));
    lblContas->SetCaption(QStringLiteral("Contas correntes"));
    grdContas->SetDataSource(dsConta);
    const std::pair<const char *, int> columns[] = {{"NUM_AGENCIA", 90}, {"NUM_CONTA", 120}, {"GERENTE", 300}};
    for (const auto &[field, width] : columns) {
        TCmColumn *column = grdContas->Columns()->Add();
        column->SetFieldName(QLatin1StringView(field));
        column->SetWidth(width);
    }

    // The ampersand marks the Alt letter. Contas takes the t, as the C already belongs to
    // Cancelar.
    const std::pair<TCmButton *, const char16_t *> captions[] = {
        {bbtNovo, u"&Novo"}, {bbtGravar, u"&Gravar"}, {bbtCancelar, u"&Cancelar"},
        {bbtExcluir, u"&Excluir"}, {bbtContas, u"Con&tas..."}};
    for (const auto &[button, caption] : captions) {
        button->setText(QString::fromUtf16(caption));
        button->SetFlat(true);
    }
    connect(bbtNovo, &QAbstractButton::clicked, this, [this] { InsertRecord(); });
    connect(bbtGravar, &QAbstractButton::clicked, this, [this] { PostRecord(); });
    connect(bbtCancelar, &QAbstractButton::clicked, this, [this] { CancelRecord(); });
    connect(bbtExcluir, &QAbstractButton::clicked, this, [this] { DeleteRecord(); });
    connect(bbtContas, &QAbstractButton::clicked, this, [this] {
        // The child would also be deleted with its parent, but only when the bank window goes. The
        // unique_ptr deletes it as soon as the modal run ends, so repeated clicks do not pile up
        // hidden windows.
        std::unique_ptr<TfrmContas> accounts(TClsForm::Create<TfrmContas>(this));
        accounts->ShowModal();
    });
}
