#pragma once

#include "CmLib/ui/find/FieldFilter.h"
#include "CmLib/ui/forms/ClsForm.h"

#include <QtCore/QPointer>

#include <memory>
#include <vector>

class TCmButton;
class TCmDataSet;
class TCmLabel;
class TCmListBox;
class TCmMemo;
class TCmRadioButton;
class TCmSpockEdit;

namespace orv::ui {
class FocusControlWatch;
}

// "Condições de Procura": narrows the SQL search dialog's query by conditions on its fields
// (equal to one of a list of values, different from all of them, containing one of them, or
// between two bounds). On OK the query is opened again on its statement with the conditions
// added to its WHERE clause. One dialog serves every search of the program: it is attached
// to the search's query before each showing, keeps its conditions while it stays attached to
// that query, and is cleared when the search ends.
class TClsSqlSearchFiltersForm : public TClsForm
{
    Q_OBJECT

public:
    enum class SyncDirection { ControlsToFilter, FilterToControls };

    explicit TClsSqlSearchFiltersForm(QWidget *owner = nullptr);
    ~TClsSqlSearchFiltersForm() override;

    // The program's one dialog, made on first use and freed when the application ends.
    static TClsSqlSearchFiltersForm *Instance();

    TCmLabel *lblFields = nullptr;
    TCmListBox *lbFields = nullptr;
    TCmRadioButton *rbEqual = nullptr;
    TCmRadioButton *rbNotEqual = nullptr;
    TCmRadioButton *rbLike = nullptr;
    TCmRadioButton *rbRange = nullptr;
    TCmSpockEdit *edtMin = nullptr;
    TCmLabel *le = nullptr;
    TCmLabel *lMenorQue = nullptr;
    TCmSpockEdit *edtMax = nullptr;
    TCmLabel *lblValues = nullptr;
    TCmMemo *mmEqualVals = nullptr;
    TCmButton *CmButton1 = nullptr;
    TCmButton *CmButton2 = nullptr;
    TCmLabel *lblFilters = nullptr;
    TCmListBox *lbFilters = nullptr;
    TCmLabel *lblDescr = nullptr;
    TCmMemo *mmDescr = nullptr;
    TCmButton *bbtOk = nullptr;
    TCmButton *bbtCancel = nullptr;

    // Attaches the dialog to a query (none: detached). Another query than the attached one
    // clears the conditions and lists its visible fields, each without a condition; the same
    // query again keeps them.
    void SetDataSet(TCmDataSet *dataSet);
    TCmDataSet *DataSet() const { return m_dataSet; }
    // The statement the conditions narrow: the query's when it was attached.
    QString BaseStatement() const { return m_baseSql; }
    // The condition text the last OK built.
    QString Conditions() const { return m_conditions; }

    // The condition of the field in row k of the field list.
    TFieldFilter &Filter(int row) { return m_filters.at(std::size_t(row)); }
    int FilterCount() const { return int(m_filters.size()); }

    void ClearFilters();
    void SyncFilter(TFieldFilter &filter, SyncDirection direction);
    void EnableInputs(TFilterKind kind);
    void RefreshFilterList();
    // The condition text of the active conditions (orv::Abort when a value is no literal of
    // its field's type; the user was told).
    QString BuildConditions() const;

    // Handlers of the layout.
    void lbFieldsClick();
    void ChangeControls(QObject *sender);
    void CmButton1Click();
    void CmButton2Click();
    void lbFiltersClick();
    void bbtOkClick();

protected:
    void CreateLayout() override;
    void BindData() override;
    void DoShow() override;

private:
    TFieldFilter *SelectedFilter();
    void SetKindButtonsChecked(TFilterKind kind);
    void SetSelectionControlsEnabled(bool on);
    QStringList MemoValues() const;
    void EmptyInputs();

    QPointer<TCmDataSet> m_dataSet;
    QString m_baseSql;
    QString m_conditions;
    std::vector<TFieldFilter> m_filters;
    bool m_syncing = false;
    std::vector<std::unique_ptr<orv::ui::FocusControlWatch>> m_leaveWatches;
};
