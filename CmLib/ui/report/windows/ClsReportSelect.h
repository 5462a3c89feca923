#pragma once

#include "CmLib/ui/forms/ClsCustomDialog.h"
#include "CmLib/ui/report/ReportOptions.h"

#include <functional>

namespace orv {
class IBDataSet;
}
class TClsReportForm;
class TCmCheckBox;
class TCmDataSource;
class TCmQuery;
class TCmRadioGroup;
class TOrvIBTransaction;

// The base of the dialogs that start a report: the user picks the output (screen or
// printer), the mode (graphic or text) and two-sided printing and presses "&Imprimir"; the
// dialog makes the report (ReportClass), hands it the master dataset and the choices, runs it
// and logs the print. The choices are kept per user and module, written by "&Fechar". The
// dialog stays open, so several reports can be run in a row.
class TClsReportSelect : public TClsCustomDialog
{
    Q_OBJECT
    Q_PROPERTY(bool ChoicePrinter MEMBER ChoicePrinter)
    Q_PROPERTY(QString MasterSQL MEMBER MasterSQL)
    Q_PROPERTY(bool ShowProgresQuickReport MEMBER ShowProgresQuickReport)
    Q_PROPERTY(bool ExportPDF MEMBER ExportPDF)
    Q_PROPERTY(QString FileNamePDF MEMBER FileNamePDF)

public:
    // Makes the report form, owned by the dialog.
    using ReportFormClass = std::function<TClsReportForm *(QObject *owner)>;
    template <class T>
    static ReportFormClass ReportFormOf()
    {
        return [](QObject *owner) -> TClsReportForm * { return new T(owner); };
    }

    explicit TClsReportSelect(QWidget *owner = nullptr);
    ~TClsReportSelect() override;

    bool ChoicePrinter = true;
    orv::IBDataSet *MasterDataSet = nullptr;   // MainQuery unless a dialog names another
    QString MasterSQL;                         // its statement when the dialog was made
    bool ShowProgresQuickReport = true;
    // "&Imprimir" writes FileNamePDF whatever the two groups show.
    bool ExportPDF = false;
    QString FileNamePDF;
    ReportFormClass ReportClass;

    TCmRadioGroup *rgSaida = nullptr;
    TCmRadioGroup *rgModoImpressao = nullptr;
    TCmCheckBox *chkFrenteVerso = nullptr;
    TOrvIBTransaction *Transaction = nullptr;
    TCmQuery *MainQuery = nullptr;
    TCmDataSource *dsMainQuery = nullptr;

    // The choices as the dialog shows them; two-sided only while the box is checked and
    // enabled.
    orv::report::ReportOptions Options() const;

    // Before the report runs: the dialog's transaction afresh and the master dataset opened
    // when it has a statement. A master that fails to open is left out: the report runs
    // without one. Dialogs override it to set parameters or hand the report their choices,
    // and call the base.
    virtual void PrepareMasterDataSet(TClsReportForm *report);
    // Stores the three choices and closes the dialog ("&Fechar").
    virtual void SaveOptions();

    // "&Imprimir". An error goes on to the application's handling, with the dialog enabled
    // again and the report freed.
    virtual void btnOKClick();
    void btnCancelClick();

protected:
    void CreateLayout() override;
    void BindData() override;
    void Loaded() override;
    void DoCreate() override;
    void DoShow() override;

    // Runs a print with the dialog disabled (enabled again however it ends); when it
    // printed, "Impressão finalizada com sucesso" in the status bar, which it clears first.
    void PrintDisabled(const std::function<bool()> &print);

private:
    // The output rule: two-sided printing only for the printer.
    void rgSaidaClick();

    // The master dataset of the run under way (none when it failed to open).
    orv::IBDataSet *m_runMaster = nullptr;
};
