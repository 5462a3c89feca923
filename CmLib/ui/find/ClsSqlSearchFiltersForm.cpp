/*
 * Lets the user put conditions on the fields of a dataset and reopens its query with them.
 * SetDataSet keeps the dataset's statement as the base and makes one filter per visible field, in
 * the order of the rows of lbFields. Choosing a field loads its filter into the controls; changes
 * there are written back by SyncFilter, and lbFilters is rebuilt from the filters. OK turns the
 * contributing filters into one condition text and opens the dataset on the base statement with
 * it. A single form is shared through Instance, so the filters last from one opening to the next
 * while the dataset stays the same.
 */
#include "CmLib/ui/find/ClsSqlSearchFiltersForm.h"

#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/framework/Abort.h"
#include "CmLib/ui/common/CmColors.h"
#include "CmLib/ui/common/FocusControlWatch.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmListBox.h"
#include "CmLib/ui/controls/CmMemo.h"
#include "CmLib/ui/controls/CmRadioButton.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/find/SearchStatement.h"
#include "platform/db/Field.h"

#include <QtCore/QCoreApplication>

using namespace orv::ui;

namespace {

// The QPointer becomes null when the form is deleted elsewhere, so Instance then makes a new one
// instead of returning a dangling pointer.
QPointer<TClsSqlSearchFiltersForm> &theInstance()
{
    static QPointer<TClsSqlSearchFiltersForm> instance;
    return instance;
}

void freeInstance()
{
    delete theInstance().data();
}

} // namespace

TClsSqlSearchFiltersForm::TClsSqlSearchFiltersForm(QWidget *owner) : TClsForm(owner)
{
}

TClsSqlSearchFiltersForm::~TClsSqlSearchFiltersForm() = default;

TClsSqlSearchFiltersForm *TClsSqlSearchFiltersForm::Instance()
{
    QPointer<TClsSqlSearchFiltersForm> &instance = theInstance();
    if (!instance) {
        instance = TClsForm::Create<TClsSqlSearchFiltersForm>(nullptr);
        // The form has no owner to delete it. The routine runs while the application object is
        // being destroyed, as a widget should not outlive it; if the form is already gone,
        // deleting null does nothing.
        qAddPostRoutine(freeInstance);
    }
    return instance;
}

void TClsSqlSearchFiltersForm::CreateLayout()
{
    setObjectName(QStringLiteral("ClsSqlSearchFiltersForm"));
    SetCaption(QStringLiteral("Condições de Procura"));
    SetBorderStyle(bsDialog);
    SetBorderIcons({biSystemMenu});
    SetClientSize(600, 310);

    const auto label = [this](const char *name, const char *caption, const QRect &place) {
        auto *l = Add<TCmLabel>(this, QString::fromLatin1(name), place);
        l->SetCaption(QString::fromUtf8(caption));
        return l;
    };
    const auto radio = [this](const char *name, const char *caption, int top) {
        auto *r = Add<TCmRadioButton>(this, QString::fromLatin1(name), QRect(196, top, 90, 17));
        r->setText(QString::fromUtf8(caption));
        return r;
    };
    const auto button = [this](const char *name, const char *caption, const QRect &place) {
        auto *b = Add<TCmButton>(this, QString::fromLatin1(name), place);
        b->setText(QString::fromUtf8(caption));
        b->SetFlat(true);
        b->SetXPEffect(true);
        return b;
    };

    lblFields = label("lblFields", "Lista de campos", QRect(8, 6, 180, 14));
    lbFields = Add<TCmListBox>(this, QStringLiteral("lbFields"), QRect(8, 22, 180, 240));
    rbEqual = radio("rbEqual", "&Igual a", 22);
    rbNotEqual = radio("rbNotEqual", "Diferente de", 42);
    rbLike = radio("rbLike", "Contém", 62);
    rbRange = radio("rbRange", "&Maior que", 82);
    edtMin = Add<TCmSpockEdit>(this, QStringLiteral("edtMin"), QRect(288, 80, 112, 21));
    le = label("le", "e", QRect(214, 108, 10, 14));
    lMenorQue = label("lMenorQue", "Menor que", QRect(226, 108, 60, 14));
    edtMax = Add<TCmSpockEdit>(this, QStringLiteral("edtMax"), QRect(288, 104, 112, 21));
    lblValues = Add<TCmLabel>(this, QStringLiteral("lblValues"), QRect(196, 134, 86, 96));
    // Without automatic sizing the label keeps its 86 pixels of width and the long text wraps
    // inside them.
    lblValues->SetAutoSize(false);
    lblValues->setWordWrap(true);
    lblValues->SetCaption(QStringLiteral("Informe ao lado uma lista de valores para o critéirio de busca selecionado acima"));
    mmEqualVals = Add<TCmMemo>(this, QStringLiteral("mmEqualVals"), QRect(288, 132, 112, 98));
    CmButton1 = button("CmButton1", "&Adicionar", QRect(196, 238, 100, 24));
    CmButton2 = button("CmButton2", "&Remover", QRect(300, 238, 100, 24));

    lblFilters = label("lblFilters", "Critérios selecionados", QRect(410, 6, 182, 14));
    lbFilters = Add<TCmListBox>(this, QStringLiteral("lbFilters"), QRect(410, 22, 182, 150));
    lblDescr = label("lblDescr", "Critérios do campo", QRect(410, 178, 182, 14));
    mmDescr = Add<TCmMemo>(this, QStringLiteral("mmDescr"), QRect(410, 194, 182, 68));
    mmDescr->setReadOnly(true);

    bbtOk = button("bbtOk", "&OK", QRect(412, 278, 88, 26));
    bbtCancel = button("bbtCancel", "&Cancelar", QRect(504, 278, 88, 26));
    // Cancel closes the dialog by its modal result alone. bbtOk gets none, because bbtOkClick must
    // first succeed in opening the query.
    bbtCancel->SetModalResult(mrCancel);
    bbtCancel->SetCancel(true);
}

void TClsSqlSearchFiltersForm::BindData()
{
    // Follows the current row rather than clicks, so the keyboard and the setCurrentRow of
    // lbFiltersClick load a filter too. Row -1 means no field is chosen.
    connect(lbFields, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            lbFieldsClick();
    });
    connect(lbFilters, &QListWidget::itemClicked, this, [this] { lbFiltersClick(); });
    for (TCmRadioButton *kind : {rbEqual, rbNotEqual, rbLike, rbRange})
        connect(kind, &QAbstractButton::clicked, this, [this, kind] { ChangeControls(kind); });
    // The value inputs are taken over when the focus leaves them, not at each key. The watches
    // must be kept in m_leaveWatches, since each unique_ptr deletes its watch when it goes.
    for (QWidget *input : std::initializer_list<QWidget *>{edtMin, edtMax, mmEqualVals}) {
        FocusControlWatch::Handlers handlers;
        handlers.focusOut = [this, input] { ChangeControls(input); };
        auto watch = std::make_unique<FocusControlWatch>(std::move(handlers));
        watch->setControl(input);
        m_leaveWatches.push_back(std::move(watch));
    }
    connect(CmButton1, &QAbstractButton::clicked, this, [this] { CmButton1Click(); });
    connect(CmButton2, &QAbstractButton::clicked, this, [this] { CmButton2Click(); });
    connect(bbtOk, &QAbstractButton::clicked, this, [this] { bbtOkClick(); });
    ClearFilters();
}

void TClsSqlSearchFiltersForm::DoShow()
{
    TClsForm::DoShow();
    // A flag still set would make SyncFilter return at once and ChangeControls stop before storing
    // anything.
    m_syncing = false;
}

void TClsSqlSearchFiltersForm::SetDataSet(TCmDataSet *dataSet)
{
    // The same dataset again keeps the filters and the base statement, so the user finds the
    // earlier conditions in place.
    if (dataSet == m_dataSet)
        return;
    ClearFilters();
    m_dataSet = dataSet;
    // Taken before any condition is added. Every OK starts from this text, so conditions of an
    // earlier search don't pile up in the statement.
    m_baseSql = dataSet ? dataSet->selectSQL() : QString();
    if (!dataSet)
        return;
    for (int i = 0; i < dataSet->fieldCount(); ++i) {
        const orv::Field *field = dataSet->field(i);
        // A hidden field is left out of both lists, which keeps row k of lbFields and filter k
        // together. With field 0 hidden, field 1 becomes row 0 and filter 0.
        if (!field->visible())
            continue;
        TFieldFilter filter;
        filter.FieldName = field->fieldName();
        m_filters.push_back(filter);
        lbFields->addItem(field->displayLabel());
    }
}

void TClsSqlSearchFiltersForm::ClearFilters()
{
    m_filters.clear();
    // Clearing the list can change its current row; the blocker keeps lbFieldsClick from running
    // while the form is only half cleared.
    const QSignalBlocker blockFields(lbFields);
    lbFields->clear();
    lbFilters->clear();
    mmDescr->clear();
    EnableInputs(fkNone);
    SetSelectionControlsEnabled(false);
    SetKindButtonsChecked(fkNone);
    EmptyInputs();
}

// Points at the stored filter itself, so callers change it in place. The pointer must not be kept
// across SetDataSet, which rebuilds m_filters. Null when no field is chosen.
TFieldFilter *TClsSqlSearchFiltersForm::SelectedFilter()
{
    const int row = lbFields->currentRow();
    return row >= 0 && row < FilterCount() ? &Filter(row) : nullptr;
}

void TClsSqlSearchFiltersForm::SetKindButtonsChecked(TFilterKind kind)
{
    // Radio buttons of one parent uncheck each other, and none can be unchecked alone.
    const std::pair<TCmRadioButton *, TFilterKind> buttons[] = {
        {rbEqual, fkEqual}, {rbNotEqual, fkNotEqual}, {rbRange, fkRange}, {rbLike, fkLike}};
    // setChecked does not emit clicked, the signal ChangeControls is connected to, so loading a
    // filter is not taken for a choice of the user. With fkNone no button stays checked.
    for (const auto &[button, buttonKind] : buttons) {
        button->setAutoExclusive(false);
        button->setChecked(buttonKind == kind);
        button->setAutoExclusive(true);
    }
}

// Covers the kind buttons and the two range labels only; the value inputs follow the kind through
// EnableInputs.
void TClsSqlSearchFiltersForm::SetSelectionControlsEnabled(bool on)
{
    for (QWidget *control : std::initializer_list<QWidget *>{rbEqual, rbNotEqual, rbLike, rbRange, le, lMenorQue})
        control->setEnabled(on);
}

void TClsSqlSearchFiltersForm::EmptyInputs()
{
    edtMin->SetText(QString());
    edtMax->SetText(QString());
    mmEqualVals->clear();
}

// Blank lines are dropped but the others keep their spaces: the lines "SP", "" and " RJ" give "SP"
// and " RJ".
QStringList TClsSqlSearchFiltersForm::MemoValues() const
{
    QStringList values;
    for (const QString &line : mmEqualVals->toPlainText().split(u'\n'))
        if (!line.trimmed().isEmpty())
            values << line;
    return values;
}

// A range uses the two edits, the other three kinds share the memo, and fkNone disables both. The
// colour changes along with the state.
void TClsSqlSearchFiltersForm::EnableInputs(TFilterKind kind)
{
    const bool edits = kind == fkRange;
    const bool memo = kind == fkEqual || kind == fkNotEqual || kind == fkLike;
    for (TCmSpockEdit *edit : {edtMin, edtMax}) {
        edit->setEnabled(edits);
        edit->SetColor(edits ? clWindow : clBtnFace);
    }
    mmEqualVals->setEnabled(memo);
    setControlColor(mmEqualVals, memo ? clWindow : clBtnFace, ColorGroups::All);
}

// Copies one filter to or from the controls. While it runs, m_syncing stops the nested calls that
// filling the controls might cause, which would otherwise write half-filled inputs back.
void TClsSqlSearchFiltersForm::SyncFilter(TFieldFilter &filter, SyncDirection direction)
{
    if (m_syncing)
        return;
    m_syncing = true;
    if (direction == SyncDirection::ControlsToFilter) {
        if (rbRange->isChecked()) {
            filter.Kind = fkRange;
            // A range holds two values, lower then upper, even when one is empty; the other branch
            // relies on these positions 0 and 1.
            filter.Values = {edtMin->Text(), edtMax->Text()};
        } else if (rbEqual->isChecked() || rbNotEqual->isChecked() || rbLike->isChecked()) {
            filter.Kind = rbEqual->isChecked() ? fkEqual : rbNotEqual->isChecked() ? fkNotEqual : fkLike;
            filter.Values = MemoValues();
        } else {
            filter.Kind = fkNone;
            filter.Values.clear();
        }
    } else {
        SetKindButtonsChecked(filter.Kind);
        EmptyInputs();
        // The inputs of the condition's kind are ready to change it.
        EnableInputs(filter.Kind);
        if (filter.Kind == fkRange) {
            edtMin->SetText(filter.Values.value(0));
            edtMax->SetText(filter.Values.value(1));
        } else if (filter.Kind != fkNone) {
            mmEqualVals->setPlainText(filter.Values.join(u'\n'));
        }
    }
    m_syncing = false;
    // A filter without values can't stay active. Its kind is reset too, but the radio button stays
    // checked, so values entered afterwards still get that kind.
    if (!filter.HasValues()) {
        filter.Active = false;
        filter.Kind = fkNone;
        filter.Values.clear();
    }
}

void TClsSqlSearchFiltersForm::RefreshFilterList()
{
    lbFilters->clear();
    for (int row = 0; row < FilterCount(); ++row) {
        const QString sentence = FilterSentence(Filter(row), lbFields->item(row)->text());
        if (sentence.isEmpty())
            continue;
        auto *item = new QListWidgetItem(sentence, lbFilters);
        // Filters without a sentence get no item, so positions differ from field rows. If only
        // fields 2 and 5 have one, items 0 and 1 carry 2 and 5, which lbFiltersClick uses to find
        // the field.
        item->setData(Qt::UserRole, row);
    }
    // The list was rebuilt and nothing in it is selected, so the description of the former
    // selection goes too.
    mmDescr->clear();
}

void TClsSqlSearchFiltersForm::lbFieldsClick()
{
    if (TFieldFilter *filter = SelectedFilter())
        SyncFilter(*filter, SyncDirection::FilterToControls);
    SetSelectionControlsEnabled(true);
}

// Serves both a click on a kind button and the focus leaving a value input; sender tells which.
// The filter takes the new values here, but only CmButton1Click makes it active.
void TClsSqlSearchFiltersForm::ChangeControls(QObject *sender)
{
    const std::pair<QObject *, TFilterKind> kindButtons[] = {
        {rbEqual, fkEqual}, {rbNotEqual, fkNotEqual}, {rbLike, fkLike}, {rbRange, fkRange}};
    for (const auto &[button, kind] : kindButtons)
        if (sender == button)
            EnableInputs(kind);
    // The memo is rewritten only when it has blank lines to drop: "SP", "" and "RJ" are three
    // lines but two values.
    if (sender == mmEqualVals && MemoValues().size() != mmEqualVals->toPlainText().split(u'\n').size())
        mmEqualVals->setPlainText(MemoValues().join(u'\n'));
    if (m_syncing)
        return;
    TFieldFilter *filter = SelectedFilter();
    // A new kind of list or range starts empty; "Contém" takes the values already typed.
    if (sender == rbEqual || sender == rbNotEqual || sender == rbRange) {
        // Inputs and filter are both emptied before the sync below, which would otherwise read the
        // old values back under the new kind.
        EmptyInputs();
        if (filter)
            filter->Reset();
    }
    if (filter)
        SyncFilter(*filter, SyncDirection::ControlsToFilter);
    RefreshFilterList();
}

void TClsSqlSearchFiltersForm::CmButton1Click()
{
    TFieldFilter *filter = SelectedFilter();
    if (!filter)
        return;
    SyncFilter(*filter, SyncDirection::ControlsToFilter);
    // Set after the sync, which may just have emptied the filter; one without values is not
    // activated.
    filter->Active = filter->HasValues();
    RefreshFilterList();
}

void TClsSqlSearchFiltersForm::CmButton2Click()
{
    TFieldFilter *filter = SelectedFilter();
    if (!filter)
        return;
    // Kind and values are kept, so CmButton1 can bring the same condition back.
    filter->Active = false;
    RefreshFilterList();
}

void TClsSqlSearchFiltersForm::lbFiltersClick()
{
    const QListWidgetItem *item = lbFilters->currentItem();
    if (!item)
        return;
    // Text and row are copied first because a rebuild of lbFilters deletes its items, and item
    // would then dangle.
    const QString sentence = item->text();
    const int row = item->data(Qt::UserRole).toInt();
    // setCurrentRow on the row that is already current emits no signal, so the filter is loaded
    // directly in that case.
    if (lbFields->currentRow() == row)
        lbFieldsClick();
    else
        lbFields->setCurrentRow(row);
    // Written last, since RefreshFilterList clears mmDescr.
    mmDescr->setPlainText(sentence);
}

QString TClsSqlSearchFiltersForm::BuildConditions() const
{
    // Column expressions are looked up in the statement without its ORDER BY part.
    const QString base = GetSQLWithoutOrder(m_baseSql);
    QString conditions;
    for (const TFieldFilter &filter : m_filters) {
        // Fields are found by name at each build, so no field pointer has to survive the closing
        // and reopening in bbtOkClick.
        orv::Field *field = m_dataSet ? m_dataSet->findField(filter.FieldName) : nullptr;
        if (!field || !filter.Contributes())
            continue;
        // The separator goes in front of each condition but the first: two contributing filters
        // give "a AND b", none gives an empty text.
        if (!conditions.isEmpty())
            conditions += QStringLiteral(" AND ");
        conditions += FilterCondition(filter, field, ColumnExpression(filter.FieldName, base));
    }
    return conditions;
}

void TClsSqlSearchFiltersForm::bbtOkClick()
{
    if (!m_dataSet)
        return;
    try {
        // Built before the dataset is touched, so a refused value leaves the open query as it was.
        m_conditions = BuildConditions();
    } catch (const orv::Abort &) {
        return;  // the value's fault was shown; the dialog stays open
    }
    // The statement in use may hold conditions of an earlier OK, so it is this one, not m_baseSql,
    // that is restored if the new one fails.
    const QString previous = m_dataSet->selectSQL();
    m_dataSet->close();
    m_dataSet->setSelectSQL(StatementWithConditions(m_baseSql, m_conditions));
    try {
        m_dataSet->open();
    } catch (...) {
        // The query stays usable on the statement it had; the server's error goes on.
        m_dataSet->close();
        m_dataSet->setSelectSQL(previous);
        m_dataSet->open();
        // Leaving by the exception skips the modal result below, so the dialog is not closed as
        // confirmed.
        throw;
    }
    SetModalResult(mrOk);
}
