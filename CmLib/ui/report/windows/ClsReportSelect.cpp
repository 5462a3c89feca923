/*
 * Runs the cycle of a print dialog: stored choices fill the controls when it is shown, the print
 * button turns them into options and runs a report, and the close button stores them again. Each
 * print restarts the dialog's transaction, opens the master dataset and creates a new report that
 * is freed when the run ends. The dataset that really opened is passed from the preparing step to
 * the report through a member, so preparation has to come before the run.
 */
#include "CmLib/ui/report/windows/ClsReportSelect.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmQuery.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/OrvException.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/controls/CmDataSource.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/controls/CmRadioGroup.h"
#include "CmLib/ui/controls/CmStatusBar.h"
#include "CmLib/ui/report/ClsReportForm.h"
#include "CmLib/ui/report/ReportSelect.h"

using orv::report::ReportOptions;

TClsReportSelect::TClsReportSelect(QWidget *owner) : TClsCustomDialog(owner)
{
}

TClsReportSelect::~TClsReportSelect() = default;

void TClsReportSelect::CreateLayout()
{
    TClsCustomDialog::CreateLayout();
    SetClientSize(332, 150);
    rgSaida = Add<TCmRadioGroup>(pnArea, QStringLiteral("rgSaida"), QRect(8, 6, 112, 64));
    rgSaida->SetCaption(QStringLiteral(" Saída "));
    rgSaida->SetItems({QStringLiteral("Video"), QStringLiteral("Impressora")});
    rgSaida->SetItemIndex(ReportOptions::Screen);
    rgModoImpressao = Add<TCmRadioGroup>(pnArea, QStringLiteral("rgModoImpressao"), QRect(126, 6, 196, 64));
    rgModoImpressao->SetCaption(QStringLiteral(" Modo Impressão "));
    rgModoImpressao->SetItems({QStringLiteral("Gráfico ( Desk Jet, Laser )"), QStringLiteral("Texto ( Matricial )")});
    // These item indexes hold only until the dialog is shown, when the stored choices replace
    // them.
    rgModoImpressao->SetItemIndex(ReportOptions::Text);
    chkFrenteVerso = Add<TCmCheckBox>(pnArea, QStringLiteral("chkFrenteVerso"), QRect(10, 78, 180, 17));
    chkFrenteVerso->setText(QStringLiteral("frente e verso (duplex)"));
    // Disabled to match the initial output, the screen.
    chkFrenteVerso->setEnabled(false);
    btnOK->setText(QStringLiteral("&Imprimir"));
    btnOK->SetDefault(true);
    btnCancel->setText(QStringLiteral("&Fechar"));
    btnCancel->SetCancel(true);

    Transaction = AddComponent<TOrvIBTransaction>(QStringLiteral("Transaction"));
    // Reads see the latest committed version of a row, and a lock conflict raises an error at once
    // instead of holding up the dialog.
    Transaction->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    MainQuery = AddComponent<TCmQuery>(QStringLiteral("MainQuery"));
    dsMainQuery = AddComponent<TCmDataSource>(QStringLiteral("dsMainQuery"));
}

void TClsReportSelect::BindData()
{
    MainQuery->setTransaction(Transaction);
    dsMainQuery->setDataSet(MainQuery);
    MasterDataSet = MainQuery;
    // The handlers are called through this, so a dialog that overrides btnOKClick or SaveOptions
    // gets its own version run.
    connect(rgSaida, &TCmRadioGroup::ItemIndexChanged, this, [this] { rgSaidaClick(); });
    connect(btnOK, &QAbstractButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QAbstractButton::clicked, this, [this] { btnCancelClick(); });
}

void TClsReportSelect::Loaded()
{
    TClsCustomDialog::Loaded();
    // The master query is no dataset of the forms: it is bound to the main connection here.
    if (TClsDBDataModule *module = TClsDBDataModule::Current())
        if (!MainQuery->database())
            MainQuery->setDatabase(module->dbMain);
}

void TClsReportSelect::DoCreate()
{
    TClsCustomDialog::DoCreate();
    // A copy taken once; later changes to the dataset's statement do not reach it.
    MasterSQL = MasterDataSet ? MasterDataSet->selectSQL() : QString();
}

void TClsReportSelect::DoShow()
{
    const ReportOptions stored = LoadReportOptions(ReportDataModule(), objectName());
    rgSaida->SetItemIndex(stored.output);
    rgModoImpressao->SetItemIndex(stored.mode);
    chkFrenteVerso->SetChecked(stored.duplex);
    // Called directly so that the two-sided box follows the stored output whether or not setting
    // the index signalled a change.
    rgSaidaClick();
    TClsCustomDialog::DoShow();
}

void TClsReportSelect::rgSaidaClick()
{
    chkFrenteVerso->setEnabled(rgSaida->ItemIndex() == ReportOptions::Printer);
}

ReportOptions TClsReportSelect::Options() const
{
    ReportOptions options;
    options.output = rgSaida->ItemIndex();
    options.mode = rgModoImpressao->ItemIndex();
    // The box can stay checked while the screen is chosen, so its check mark alone does not mean
    // two-sided printing.
    options.duplex = chkFrenteVerso->isChecked() && chkFrenteVerso->isEnabled();
    options.choicePrinter = ChoicePrinter;
    options.showProgress = ShowProgresQuickReport;
    options.exportPdf = ExportPDF;
    options.pdfFileName = FileNamePDF;
    return options;
}

// The base opens the dataset, so an override has to set its parameters before calling it.
void TClsReportSelect::PrepareMasterDataSet(TClsReportForm *report)
{
    (void)report;
    // After a logged print the transaction is still open, since its commit retains it. It is ended
    // here before a new one starts, and uncommitted work is dropped.
    if (Transaction->active())
        Transaction->rollback();
    Transaction->startTransaction();
    m_runMaster = MasterDataSet;
    // A dataset without a statement stays the run's master but is not opened; only a failed open
    // clears it.
    if (!m_runMaster || m_runMaster->selectSQL().trimmed().isEmpty())
        return;
    try {
        // Closing first makes the query run again with the current parameters; otherwise a second
        // print could show the rows of the first.
        m_runMaster->close();
        m_runMaster->open();
    } catch (const std::exception &) {
        // The report decides what an empty run prints.
        m_runMaster = nullptr;
    }
}

void TClsReportSelect::btnOKClick()
{
    if (!ReportClass)
        throw EOrvException(QStringLiteral("O diálogo de impressão não tem relatório definido."));
    // Read while the dialog is enabled: a disabled dialog's box reads disabled.
    const ReportOptions options = Options();
    PrintDisabled([this, &options] {
        // The dialog is the report's owner, but the pointer deletes it at the end of this print,
        // also on an exception, so reports do not pile up while the dialog stays open.
        std::unique_ptr<TClsReportForm> report(ReportClass(this));
        // Set before preparing so that an override finds the dataset on the report; the line after
        // preparing replaces it with the run's master, null when the open failed.
        report->MasterDataSet = MasterDataSet;
        PrepareMasterDataSet(report.get());
        report->MasterDataSet = m_runMaster;
        return RunReportSelect(*report, options, Caption(), objectName(), Transaction);
    });
}

void TClsReportSelect::PrintDisabled(const std::function<bool()> &print)
{
    // The status speaks of this print alone: one that fails or is cancelled leaves no success
    // of the one before.
    Info->SetPanelText(1, QString());
    bool printed = false;
    setEnabled(false);
    try {
        // A false result leaves the status panel empty; an exception enables the dialog before it
        // goes on to the caller.
        printed = print();
    } catch (...) {
        setEnabled(true);
        throw;
    }
    setEnabled(true);
    if (printed)
        Info->SetPanelText(1, ReportPrintedText());
}

void TClsReportSelect::SaveOptions()
{
    ReportOptions options;
    options.output = rgSaida->ItemIndex();
    options.mode = rgModoImpressao->ItemIndex();
    // Unlike Options(), this takes the check mark even while the box is disabled, so closing with
    // the screen chosen does not lose the user's two-sided choice.
    options.duplex = chkFrenteVerso->isChecked();
    SaveReportOptions(ReportDataModule(), objectName(), options);
    // Reached only when storing raised nothing; otherwise the dialog stays open.
    close();
}

void TClsReportSelect::btnCancelClick()
{
    SaveOptions();
}
