/*
 * Searches the caller's own dataset in the grid that browses it, telling the base class which
 * field and grid column belong to each input cell. The link is m_inputFields, which
 * BuildInputColumns refills on showing, after the grid is reordered and after the register window.
 * Its order must stay that of the cells.
 */
#include "CmLib/ui/find/ClsLocateForm.h"

#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGrid.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"

TClsLocateForm::TClsLocateForm(QWidget *owner) : TClsInputFindForm(owner)
{
}

TClsLocateForm::~TClsLocateForm() = default;

void TClsLocateForm::CreateLayout()
{
    TClsInputFindForm::CreateLayout();
    setObjectName(QStringLiteral("ClsLocateForm"));
    grdBrowse->SetCanHideColumns(false);
    grdBrowse->SetCanMoveColumns(false);
    btLocate->SetDefault(true);
    btPrior->SetDefault(true);
}

void TClsLocateForm::BindData()
{
    TClsInputFindForm::BindData();
    grdBrowse->OnAfterOrderBy = [this](QObject *) { BuildInputColumns(); };
}

void TClsLocateForm::DoShow()
{
    TClsInputFindForm::DoShow();
    BuildInputColumns();
    // Empties the cells and hides the result line, so each showing starts without a search text.
    btClear->click();
}

void TClsLocateForm::BuildInputColumns()
{
    m_inputFields.clear();
    QList<int> shown;
    TCmDBGridColumns *columns = grdBrowse->Columns();
    for (int k = 0; k < columns->Count(); ++k) {
        TCmColumn *column = columns->Items(k);
        if (!FieldList().isEmpty())
            column->SetVisible(FieldList().shows(column->FieldName()));
        // If a list leaves only NOME and CIDADE of CODIGO, NOME and CIDADE visible, m_inputFields
        // holds those two names and shown holds 1 and 2: cell 0 stands over column 1.
        if (FieldList().isEmpty() || column->Visible()) {
            m_inputFields << column->FieldName();
            shown << k;
        }
    }
    // The chosen fields side by side in the window, each as wide as its texts.
    grdBrowse->FitColumnsToView();
    // Comes last because it copies the column widths, which the fitting may change.
    BuildInputCells(shown);
}

// The dataset opened again made the grid's columns afresh.
void TClsLocateForm::btCadClick()
{
    TClsInputFindForm::btCadClick();
    BuildInputColumns();
}

orv::DataSet *TClsLocateForm::SearchedDataSet() const
{
    return DataSet();
}

QString TClsLocateForm::InputFieldName(int input) const
{
    return m_inputFields.value(input);
}

int TClsLocateForm::GridColumnOfInput(int input) const
{
    const QString name = m_inputFields.value(input);
    const TCmDBGridColumns *columns = grdBrowse->Columns();
    for (int k = 0; k < columns->Count(); ++k)
        if (columns->Items(k)->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

int TClsLocateForm::InputOfGridColumn(int gridColumn) const
{
    const TCmColumn *column = grdBrowse->Columns()->Items(gridColumn);
    return column ? int(m_inputFields.indexOf(column->FieldName())) : -1;
}
