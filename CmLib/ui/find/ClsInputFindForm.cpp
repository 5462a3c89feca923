/*
 * Finds records by the texts typed in a row of input cells kept above the columns of the browse
 * grid. A derived class supplies the dataset, the field of each cell and the mapping between cells
 * and grid columns. Buttons and keys lead to Locate, which collects the texts, moves the dataset
 * through a cursor and reports the outcome in the result line. The same texts serve the grid's
 * delegate as patterns to highlight, so typing repaints the grid before any search runs. The
 * controls must exist before BindData and DoCreate, and BuildInputCells must run before there is
 * anything to search.
 */
#include "CmLib/ui/find/ClsInputFindForm.h"

#include "CmLib/core/data/DataSetLocateCursor.h"
#include "CmLib/core/framework/OrvLocate.h"
#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/common/VirtualKeys.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmImage.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/find/FindGlyphs.h"
#include "CmLib/ui/find/FindInputGrid.h"
#include "CmLib/ui/find/MatchedTextDelegate.h"
#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGrid.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Exception.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>

using namespace orv::ui;

namespace {

// The lowest child, the result line, spans 84 to 104 inside this height; moving a control further
// down needs a taller panel.
constexpr int InputPanelHeight = 106;

// The result line of each outcome of a locate step (none for Nothing and Found).
struct ResultLine
{
    // The texts are UTF-8 literals with accents, so ShowMessage reads them with fromUtf8.
    TClsInputFindForm::LocateResult result;
    const char *text;
    FindGlyph image;
};

constexpr ResultLine resultLines[] = {
    {TClsInputFindForm::LocateResult::NotFound, "Texto não encontrado", FindGlyph::NotFound},
    {TClsInputFindForm::LocateResult::WrappedToFirst, "Atingido o fim dos registros, continuando do início",
     FindGlyph::EndOfRecords},
    {TClsInputFindForm::LocateResult::WrappedToLast, "Atingido o início dos registros, continuando do final",
     FindGlyph::EndOfRecords},
};

} // namespace

TClsInputFindForm::TClsInputFindForm(QWidget *owner) : TClsFindForm(owner)
{
}

TClsInputFindForm::~TClsInputFindForm() = default;

void TClsInputFindForm::CreateLayout()
{
    // The base makes pnlClient, which is the parent of the input panel and gives the width
    // everything below is measured from.
    TClsFindForm::CreateLayout();
    const int width = pnlClient->width();
    pnlInput = Add<TCmPanel>(pnlClient, QStringLiteral("pnlInput"), QRect(1, 1, width - 2, InputPanelHeight));
    pnlInput->SetBevelOuter(bvNone);
    ControlAlign::setAlign(pnlInput, alTop);
    lblInfo = Add<TCmLabel>(pnlInput, QStringLiteral("lblInfo"), QRect(6, 4, width - 14, 14));
    lblInfo->SetCaption(QStringLiteral("Digite os desejados nas respectivas colunas e clique em 'Próximo' ou 'Anterior'"));
    grdInput = Add<TFindInputGrid>(pnlInput, QStringLiteral("grdInput"), QRect(4, 20, width - 10, 2 * TFindInputGrid::RowHeight + 4));
    ControlAlign::setAnchors(grdInput, {akLeft, akTop, akRight});

    const auto button = [this](const char *name, const char *caption, int left, int buttonWidth) {
        auto *b = Add<TCmButton>(pnlInput, QString::fromLatin1(name), QRect(left, 62, buttonWidth, 22));
        // Captions carry accents and go through fromUtf8; the object names are plain ASCII, for
        // which fromLatin1 is enough.
        b->setText(QString::fromUtf8(caption));
        b->SetFlat(true);
        b->SetXPEffect(true);
        return b;
    };
    // "&Próximo >>" comes first: Enter goes to the first default button.
    btLocate = button("btLocate", "&Próximo >>", 170, 92);
    btClear = button("btClear", "&Limpar", 98, 70);
    btPrior = button("btPrior", "<< &Anterior", 4, 92);

    // The result line under the buttons: its longest text takes most of the width.
    pnlMessage = Add<TCmPanel>(pnlInput, QStringLiteral("pnlMessage"), QRect(4, 84, width - 10, 20));
    pnlMessage->SetBevelOuter(bvNone);
    ControlAlign::setAnchors(pnlMessage, {akLeft, akTop, akRight});
    imgFimRegistro = Add<TCmImage>(pnlMessage, QStringLiteral("imgFimRegistro"), QRect(2, 2, 16, 16));
    imgFimRegistro->SetPicture(findGlyph(FindGlyph::EndOfRecords));
    imgNaoEncontrado = Add<TCmImage>(pnlMessage, QStringLiteral("imgNaoEncontrado"), QRect(2, 2, 16, 16));
    imgNaoEncontrado->SetPicture(findGlyph(FindGlyph::NotFound));
    // The text starts at 22, clear of the two images, which share one place from 2 to 18;
    // ShowMessage shows at most one of them.
    lblMsg = Add<TCmLabel>(pnlMessage, QStringLiteral("lblMsg"), QRect(22, 3, width - 34, 14));
    ControlAlign::setAnchors(lblMsg, {akLeft, akTop, akRight});
}

void TClsInputFindForm::BindData()
{
    TClsFindForm::BindData();
    // The delegate gets a callback instead of texts, so it can ask for the pattern that stands in
    // the cell at that moment.
    grdBrowse->setItemDelegate(new MatchedTextDelegate(grdBrowse, [this](int column) { return ColumnPattern(column); }));
    grdBrowse->OnDblClick = [this](QObject *) { grdBrowseDblClick(); };
    grdInput->OnCellKeyDown = [this](int key, TShiftState shift) { return InputKeyDown(key, shift); };
    grdInput->OnSelectCell = [this](int input) { InputCellSelected(input); };
    connect(btLocate, &QAbstractButton::clicked, this, [this] { btLocateClick(); });
    connect(btPrior, &QAbstractButton::clicked, this, [this] { btPriorClick(); });
    connect(btClear, &QAbstractButton::clicked, this, [this] { btClearClick(); });
    // The input cells stay above their columns.
    connect(grdBrowse->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { grdInput->horizontalScrollBar()->setValue(grdBrowse->horizontalHeader()->offset()); });
    connect(grdBrowse->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { GridColumnResized(column, width); });
}

void TClsInputFindForm::DoCreate()
{
    TClsFindForm::DoCreate();
    // BindData copies the browse grid's header offset, which is in pixels, to this grid's scroll
    // bar. With scrolling per item the same number would count columns and the cells would drift
    // from their columns.
    grdInput->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    HideMessage();
}

void TClsInputFindForm::BuildInputCells(const QList<int> &gridColumns)
{
    // Cell k belongs to the k-th entry of gridColumns, not to grid column k. A missing column
    // still gets a cell, with an empty title, so that later cells keep their index.
    QList<TFindInputGrid::Column> cells;
    for (int column : gridColumns) {
        const TCmColumn *col = grdBrowse->Columns()->Items(column);
        cells.append({col ? col->TitleCaption() : QString(), grdBrowse->columnWidth(column)});
    }
    grdInput->SetColumns(cells);
    // Connected after SetColumns, when the cells of the new columns exist. Each change of text
    // repaints the browse grid, since the highlighted parts depend on it.
    for (int k = 0; k < grdInput->ColumnCount(); ++k)
        connect(grdInput->Cell(k), &QLineEdit::textChanged, grdBrowse->viewport(), qOverload<>(&QWidget::update));
}

// The text is taken as typed, with its outer blanks until Locate trims it. A column without an
// input cell has an empty pattern.
QString TClsInputFindForm::ColumnPattern(int gridColumn) const
{
    const int input = InputOfGridColumn(gridColumn);
    return input >= 0 ? grdInput->CellText(input) : QString();
}

// Needs a dataset from SearchedDataSet once something is typed. Several filled cells are searched
// together as one key over several fields.
TClsInputFindForm::LocateResult TClsInputFindForm::Locate(bool forward)
{
    HideMessage();
    QStringList fields;
    QVariantList values;
    for (int k = 0; k < grdInput->ColumnCount(); ++k) {
        const QString text = grdInput->CellText(k).trimmed();
        // The trimmed text goes back into the cell, so what is highlighted is what is searched,
        // and a cell of blanks counts as empty.
        grdInput->SetCellText(k, text);
        if (!text.isEmpty()) {
            fields << InputFieldName(k);
            values << text;
        }
    }
    // With nothing typed the record stays where it is and AfterLocate is not called; an earlier
    // message is already gone.
    if (fields.isEmpty())
        return LocateResult::Nothing;
    LocateResult result = LocateResult::Found;
    try {
        orv::DataSetLocateCursor cursor(*SearchedDataSet());
        // One text is passed as a plain value, several as a list in the order of the field names.
        // "sil" over NOME alone gives "NOME" and "sil"; with "rio" over CIDADE as well it gives
        // "NOME;CIDADE" and the list of both.
        const QVariant keys = values.size() == 1 ? values.first() : QVariant(values);
        const TLocateOptions options{TLocateOption::loCaseInsensitive, TLocateOption::loPartialKey};
        bool wrapped = false;
        const bool found = forward ? OrvLocateNext(cursor, fields.join(u';'), keys, options, wrapped, false)
                                   : OrvLocatePrior(cursor, fields.join(u';'), keys, options, wrapped, false);
        // A wrapped search did find a record, so NotFound is tested first. Going forward the wrap
        // leads to the first records, going back to the last ones.
        if (!found)
            result = LocateResult::NotFound;
        else if (wrapped)
            result = forward ? LocateResult::WrappedToFirst : LocateResult::WrappedToLast;
        ShowMessage(result);
    } catch (const std::exception &) {
        // A search that fails leaves the record where it was, without a word.
        result = LocateResult::Nothing;
    }
    // Reached after a failed search too, so an override can't take the call as a sign that a
    // record was found.
    AfterLocate();
    return result;
}

void TClsInputFindForm::HideMessage()
{
    pnlMessage->setVisible(false);
    lblMsg->setVisible(false);
    imgFimRegistro->setVisible(false);
    imgNaoEncontrado->setVisible(false);
}

// Nothing and Found have no entry in the table and change nothing here; the old message disappears
// only because Locate hides it before searching.
void TClsInputFindForm::ShowMessage(LocateResult result)
{
    for (const ResultLine &line : resultLines) {
        if (line.result != result)
            continue;
        lblMsg->SetCaption(QString::fromUtf8(line.text));
        lblMsg->setVisible(true);
        imgFimRegistro->setVisible(line.image == FindGlyph::EndOfRecords);
        imgNaoEncontrado->setVisible(line.image == FindGlyph::NotFound);
        pnlMessage->setVisible(true);
    }
}

bool TClsInputFindForm::MessageShown() const
{
    // isHidden looks at each control's own flag, so the answer does not depend on the dialog being
    // on screen, as it would with isVisible.
    return !pnlMessage->isHidden() && !lblMsg->isHidden();
}

QString TClsInputFindForm::MessageText() const
{
    return MessageShown() ? lblMsg->Caption() : QString();
}

void TClsInputFindForm::btLocateClick()
{
    Locate(true);
}

void TClsInputFindForm::btPriorClick()
{
    Locate(false);
}

void TClsInputFindForm::btClearClick()
{
    grdInput->ClearCells();
    HideMessage();
}

// Confirms the current record through the button, as if it had been clicked. With no record to
// choose, the double click cancels instead.
void TClsInputFindForm::grdBrowseDblClick()
{
    if (TitleClickGuard())
        return;
    const orv::DataSet *dataSet = SearchedDataSet();
    if (!dataSet || dataSet->isEmpty())
        btCancel->click();
    else
        btOk->click();
}

void TClsInputFindForm::KeyDown(int &key, TShiftState shift)
{
    // The window's keyboard navigation rests while the user types in the input cells.
    if (grdInput->IsActive())
        return;
    TClsFindForm::KeyDown(key, shift);
}

bool TClsInputFindForm::InputKeyDown(int key, TShiftState shift)
{
    // Only Shift, Ctrl and Alt are compared; any other flag in shift is masked off so it can't
    // defeat the tests against NoModifier.
    const TShiftState held = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == VK_RETURN && held == Qt::NoModifier) {
        btLocate->click();
        return true;
    }
    if (key == VK_RETURN && held == Qt::ControlModifier) {
        btOk->click();
        return true;
    }
    if ((key == VK_DOWN || key == VK_UP) && held == Qt::NoModifier) {
        // The arrows move the record while the focus stays in the cell. They count as handled even
        // when no dataset is open.
        if (orv::DataSet *dataSet = SearchedDataSet(); dataSet && dataSet->active()) {
            if (key == VK_DOWN)
                dataSet->next();
            else
                dataSet->prior();
        }
        return true;
    }
    return false;
}

// Moves the grid's current cell under the chosen input cell but stays on the same row, so the
// dataset's record is kept. Without a current cell the column is only scrolled into view.
void TClsInputFindForm::InputCellSelected(int input)
{
    const int column = GridColumnOfInput(input);
    const QModelIndex current = grdBrowse->currentIndex();
    if (column >= 0 && current.isValid())
        grdBrowse->setCurrentIndex(grdBrowse->model()->index(current.row(), column));
    else if (column >= 0)
        grdBrowse->scrollTo(grdBrowse->model()->index(0, column));
}

void TClsInputFindForm::GridColumnResized(int gridColumn, int width)
{
    const int input = InputOfGridColumn(gridColumn);
    // The upper bound matters while a derived class rebuilds: its list of fields may already be
    // longer than the row of cells when the grid columns are resized. BuildInputCells then takes
    // the final widths.
    if (input >= 0 && input < grdInput->ColumnCount())
        grdInput->setColumnWidth(input, width);
}
