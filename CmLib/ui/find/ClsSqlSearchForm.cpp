/*
 * Searches on a separate query, Query, that runs the caller's statement, and carries the chosen
 * record back to the caller by its ID. DoShow points Query at the caller's database and
 * transaction, opens it and hands it to the grid; the BeforeOpen hook refills the parameters at
 * each opening. Wherever this code opens Query, CopyFieldSettings follows, because it gives the
 * fields the caller's look and rebuilds m_visibleFields. That list ties the input cells to field
 * names, so it has to be current before a cell is searched.
 */
#include "CmLib/ui/find/ClsSqlSearchForm.h"

#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/SqlText.h"
#include "CmLib/core/framework/OrvException.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmDataSource.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/find/ClsSqlSearchFiltersForm.h"
#include "CmLib/ui/find/FindGlyphs.h"
#include "CmLib/ui/find/FindInputGrid.h"
#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGrid.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"
#include "platform/db/Field.h"
#include "platform/firebird/IBSQL.h"

#include <QtWidgets/QAbstractButton>

namespace {

const QString IdField = QStringLiteral("ID");

// BCD fields do not count here, so CopyFieldSettings leaves their display format alone.
bool isFloatingPoint(const orv::Field *field)
{
    return field->dataType() == orv::FieldType::Float || field->dataType() == orv::FieldType::Currency;
}

} // namespace

TClsSqlSearchForm::TClsSqlSearchForm(QWidget *owner) : TClsInputFindForm(owner)
{
}

TClsSqlSearchForm::~TClsSqlSearchForm() = default;

void TClsSqlSearchForm::CreateLayout()
{
    TClsInputFindForm::CreateLayout();
    setObjectName(QStringLiteral("ClsSqlSearchForm"));
    // Takes btCad's size and sits directly below it, so the base layout has to exist first.
    btFilter = Add<TCmButton>(pnlLeft, QStringLiteral("btFilter"), btCad->geometry().translated(0, btCad->height()));
    btFilter->setText(QStringLiteral("Fil&trar"));
    btFilter->SetFlat(true);
    btFilter->SetXPEffect(true);
    btFilter->SetLayout(blGlyphTop);
    btFilter->SetGlyph(orv::ui::findGlyph(orv::ui::FindGlyph::Filter));
    grdBrowse->setFocusPolicy(Qt::ClickFocus);
    Query = AddComponent<TCmDataSet>(QStringLiteral("Query"));
}

void TClsSqlSearchForm::BindData()
{
    TClsInputFindForm::BindData();
    // Hooked to the opening itself, so the reopening after a registration gets its parameters
    // without a call of its own.
    Query->BeforeOpen = [this](orv::DataSet *) { CopyParams(); };
    grdBrowse->OnAfterOrderBy = [this](QObject *) { CopyFieldSettings(); };
    connect(btFilter, &QAbstractButton::clicked, this, [this] { btFilterClick(); });
}

void TClsSqlSearchForm::DoShow()
{
    TClsInputFindForm::DoShow();
    // isHidden tells whether the panel itself was hidden, whatever the state of the window around
    // it.
    m_inputVisible = !pnlInput->isHidden();
    TCmDataSet *caller = DataSet();
    // Has to be set before Query opens, because CopyParams reads it from inside the opening.
    m_paramSource = caller;
    Query->close();
    Query->setDatabase(caller->database());
    Query->setTransaction(caller->transaction());
    Query->setSelectSQL(orv::sql::upperOutsideQuotes(caller->selectSQL()));
    Query->SetOrderByFields(caller->OrderByFields());
    Query->open();
    Source->setDataSet(Query);
    CopyFieldSettings();
    if (m_inputVisible) {
        QList<int> columns;
        for (int k = 0; k < grdBrowse->Columns()->Count(); ++k)
            columns << k;
        BuildInputCells(columns);
        // Comes after the cells are built, since the input grid carries typed text over to new
        // cells by their place.
        btClear->click();
    }
}

void TClsSqlSearchForm::DoHide()
{
    // The conditions belong to this search only.
    if (m_filters) {
        m_filters->ClearFilters();
        m_filters->SetDataSet(nullptr);
    }
    TClsInputFindForm::DoHide();
}

// Parameters go over by position. The search conditions write their values as literals and add no
// parameters, so the positions keep agreeing with the caller's statement after filtering.
void TClsSqlSearchForm::CopyParams()
{
    if (!m_paramSource)
        return;
    // A caller that is no IBDataSet gives null here, and the loop then copies nothing.
    auto *source = qobject_cast<orv::IBDataSet *>(m_paramSource.data());
    try {
        for (int i = 0; source && i < source->paramCount(); ++i)
            Query->setParam(i, source->selectStatement().param(i));
    } catch (const std::exception &) {
        OrvRaise(QStringLiteral("Erro interno - Favor entrar em contato com a OrvSolutions"));
    }
}

// Matches the fields of both datasets by name. A non-empty field list decides visibility after the
// caller's setting, so it can show a field that the caller hides.
void TClsSqlSearchForm::CopyFieldSettings()
{
    const orv::DataSet *caller = DataSet();
    for (int i = 0; i < Query->fieldCount(); ++i) {
        orv::Field *field = Query->field(i);
        const orv::Field *own = caller ? caller->findField(field->fieldName()) : nullptr;
        // A field the caller lacks is hidden, even when the field list names it.
        if (!own) {
            field->setVisible(false);
            continue;
        }
        field->OnGetText = own->OnGetText;
        field->setDisplayWidth(own->displayWidth());
        field->setDisplayLabel(own->displayLabel());
        field->setEditMask(own->editMask());
        // Both sides have to be floating point, as the caller's number format is meant for such
        // values only.
        if (isFloatingPoint(field) && isFloatingPoint(own))
            field->setDisplayFormat(own->displayFormat());
        field->setVisible(own->visible());
        if (!FieldList().isEmpty())
            field->setVisible(FieldList().shows(field->fieldName()));
    }
    // Rebuilt last, once the visibility of the fields is settled. With columns A, B and C and B
    // hidden, the list is A, C, and input cell 1 searches C.
    m_visibleFields.clear();
    for (int k = 0; k < grdBrowse->Columns()->Count(); ++k)
        if (const TCmColumn *column = grdBrowse->Columns()->Items(k); column->Visible())
            m_visibleFields << column->FieldName();
}

orv::DataSet *TClsSqlSearchForm::SearchedDataSet() const
{
    return Query;
}

QString TClsSqlSearchForm::InputFieldName(int input) const
{
    // A cell number beyond the list gives an empty name instead of failing.
    return m_visibleFields.value(input);
}

int TClsSqlSearchForm::GridColumnOfInput(int input) const
{
    return input < grdBrowse->Columns()->Count() ? input : -1;
}

// Returns -1 for a hidden column and for one without an input cell. With column 1 of three hidden,
// column 2 belongs to cell 1.
int TClsSqlSearchForm::InputOfGridColumn(int gridColumn) const
{
    // A column's input cell is its place among the visible columns.
    int place = 0;
    for (int k = 0; k < gridColumn; ++k)
        if (grdBrowse->Columns()->Items(k)->Visible())
            ++place;
    const TCmColumn *column = grdBrowse->Columns()->Items(gridColumn);
    return column && column->Visible() && place < grdInput->ColumnCount() ? place : -1;
}

void TClsSqlSearchForm::AfterLocate()
{
    // Gives the focus back to the cell the user was in, so typing can go on after a search.
    if (m_inputVisible)
        grdInput->FocusCell(grdInput->SelectedColumn());
}

void TClsSqlSearchForm::btOkClick()
{
    TClsInputFindForm::btOkClick();
    // Without an ID field in both datasets, or with an empty result, the caller stays on its
    // record.
    if (Query->active() && !Query->isEmpty() && Query->findField(IdField) && DataSet()->findField(IdField))
        LocateInCaller(Query->fieldByName(IdField)->asInteger());
}

// The chosen record may be one the caller does not hold yet (registered during the search):
// the caller reads its rows again before it gives up.
void TClsSqlSearchForm::LocateInCaller(int id)
{
    TCmDataSet *caller = DataSet();
    if (caller->LocateID(id))
        return;
    caller->close();
    caller->open();
    // The second try can succeed only when the caller's own statement returns the record.
    caller->LocateID(id);
}

// Query is read again even when the window returned no id. The settings are copied before the new
// record is located.
void TClsSqlSearchForm::btCadClick()
{
    const std::optional<int> id = RunRegisterWindow();
    Query->close();
    Query->open();
    CopyFieldSettings();
    if (id && Query->findField(IdField))
        Query->LocateID(*id);
}

void TClsSqlSearchForm::btClearClick()
{
    TClsInputFindForm::btClearClick();
    grdInput->FocusCell(grdInput->SelectedColumn());
}

void TClsSqlSearchForm::btFilterClick()
{
    m_filters = TClsSqlSearchFiltersForm::Instance();
    // Query is the same object throughout, so a second click finds the earlier conditions still in
    // the dialog; DoHide clears them.
    m_filters->SetDataSet(Query);
    m_filters->ShowModal();
    // Query was opened again on OK, and also after a statement the server refused, which the
    // user may then cancel: its new fields take the settings either way.
    CopyFieldSettings();
}
