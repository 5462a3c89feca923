/*
 * Shows the records of a dataset in a table view and keeps the view's current cell and the
 * dataset's cursor in step. A cursor move arrives through followCursor, and a move in the view
 * goes back through currentChanged; m_following stops the first from setting off the second.
 * Changes to the model or to a column end in applyColumns, which sets visibility and widths and
 * then calls LayoutChanged for the row height. Loaded has to run once the layout is in place,
 * because it reads the column settings that the destructor writes.
 */
#include "CmLib/ui/grid/CmDBGrid.h"

#include "CmLib/core/framework/IOrvSystem.h"
#include "CmLib/core/framework/OrvSystemSingleton.h"
#include "CmLib/core/framework/WaitCursor.h"
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/common/CommonProperties.h"
#include "CmLib/ui/controls/CmSpeedButton.h"
#include "CmLib/ui/export/ExportExcelCommand.h"
#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"
#include "CmLib/ui/grid/DataSetTableModel.h"
#include "CmLib/ui/grid/GridCellDelegate.h"
#include "CmLib/ui/grid/GridColumnSettings.h"
#include "CmLib/ui/grid/GridEditButton.h"
#include "CmLib/ui/grid/GridExport.h"
#include "CmLib/ui/grid/GridTitleHeader.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatSettings.h"

#include <QtCore/QDir>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>

using orv::ui::toQColor;

namespace {

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Packs blue in the high byte and red in the low one, the reverse of the usual RGB order: red
// 0x12, green 0x34, blue 0x56 gives 0x563412.
TColor toTColor(const QColor &color)
{
    return TColor((color.blue() << 16) | (color.green() << 8) | color.red());
}

} // namespace

TCmDBGrid::TCmDBGrid(QWidget *parent)
    : QTableView(parent)
    , m_commonProperties(new TCommonProperties(this))
    , m_columns(new TCmDBGridColumns(this))
    , m_model(new orv::DataSetTableModel(m_columns, this))
    , m_header(new GridTitleHeader(this))
    , m_editButton(nullptr)
    , m_internalPopup(new QMenu(this))
{
    // The platform's options: editing, titles, column resizing, column and row lines, Tab
    // between columns, the selection always shown, no row indicator.
    setHorizontalHeader(m_header);
    setModel(m_model);
    setItemDelegate(new GridCellDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    // Column widths are held to the header's minimum section size. At 1, a narrow column keeps the
    // width it asks for instead of being widened to the style's larger minimum.
    m_header->setMinimumSectionSize(1);
    setShowGrid(true);
    setTabKeyNavigation(true);
    // The view selects nothing itself: the highlight follows the current index alone, through
    // CellHighlighted.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    // Columns without a font or colour of their own take these, so they are set before any layout
    // is measured.
    m_columns->SetGridFont(font());
    m_columns->SetGridColor(m_color);
    m_editButton = new TGridEditButton(this);

    m_internalPopup->setObjectName(QStringLiteral("InternalPopUp") + objectName());
    m_popupMenu = m_internalPopup;
    // The menu is rebuilt at each opening, so its check marks and column list match the columns as
    // they are then.
    connect(m_internalPopup, &QMenu::aboutToShow, this, &TCmDBGrid::BuildInternalPopup);

    connect(m_model, &orv::DataSetTableModel::currentRowChanged, this, &TCmDBGrid::followCursor);
    connect(m_model, &orv::DataSetTableModel::layoutReset, this, &TCmDBGrid::applyColumns);
    // Slots run in the order they were connected. setModel above has already connected the view's
    // own reset, which clears the current cell; applyColumns runs after it and can set the current
    // cell again.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TCmDBGrid::applyColumns);
    // Before a post the open cell editor writes its text.
    connect(m_model, &orv::DataSetTableModel::updateDataRequested, this, [this] {
        if (state() == EditingState)
            if (auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
                commitData(editor);
    });
    connect(m_columns, &TCmDBGridColumns::ColumnPropertyChanged, this, [this] { applyColumns(); });
    // A second line under each record makes the whole grid read-only and doubles the row height.
    connect(m_columns, &TCmDBGridColumns::SecondLineSet, this, [this] {
        SetReadOnly(true);
        SetMultiLine(true);
    });
    connect(m_header, &QHeaderView::sectionClicked, this, &TCmDBGrid::TitleClick);
    connect(m_header, &QHeaderView::sectionMoved, this, &TCmDBGrid::columnMoved);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (OnCellClick)
            OnCellClick(m_columns->Items(index.column()));
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        if (OnDblClick)
            OnDblClick(this);
    });
    SetCanMoveColumns(true);
    // The edit button and the columns now exist, so LayoutChanged may run; until here it returns
    // at once.
    m_constructing = false;
    LayoutChanged();
}

TCmDBGrid::~TCmDBGrid()
{
    // The columns are a child object of the grid, and children are deleted only after this body,
    // so they can still be read here.
    if (m_saveColumnSettings)
        orv::writeColumnSettings(SettingsFileName(), *m_columns);
}

orv::DataSource *TCmDBGrid::DataSource() const
{
    return m_model->dataSource();
}

void TCmDBGrid::SetDataSource(orv::DataSource *source)
{
    m_model->setDataSource(source);
}

orv::DataSet *TCmDBGrid::DataSet() const
{
    return m_model->dataSet();
}

// ---- properties -----------------------------------------------------------------------------

void TCmDBGrid::SetActiveOrderBy(bool on)
{
    m_activeOrderBy = on;
    // The hand over the titles says they can be clicked to order.
    if (on)
        m_header->setCursor(Qt::PointingHandCursor);
    else
        m_header->unsetCursor();
    m_header->viewport()->update();
}

void TCmDBGrid::SetFocusTitleColor(TColor color)
{
    // Only the title row is repainted, since the cells do not use this colour.
    m_focusTitleColor = color;
    m_header->viewport()->update();
}

void TCmDBGrid::SetCanMoveColumns(bool on)
{
    m_canMoveColumns = on;
    m_header->setSectionsMovable(on);
}

void TCmDBGrid::SetMultiLine(bool on)
{
    m_multiLine = on;
    LayoutChanged();
}

void TCmDBGrid::SetEditingSelectRow(bool on)
{
    m_editingSelectRow = on;
    viewport()->update();
}

void TCmDBGrid::SetMyRowHeight(int height)
{
    // A height below what the column fonts need does not last: LayoutChanged raises it at once.
    m_myRowHeight = height;
    LayoutChanged();
}

void TCmDBGrid::SetRowAlternate(bool on)
{
    m_rowAlternate = on;
    viewport()->update();
}

void TCmDBGrid::SetRowAlternateColor(TColor color)
{
    m_rowAlternateColor = color;
    viewport()->update();
}

void TCmDBGrid::SetColor(TColor color)
{
    m_color = color;
    m_columns->SetGridColor(color);
    viewport()->update();
}

void TCmDBGrid::SetReadOnly(bool on)
{
    // The flag is kept here as well as in the model because moveToNextCell reads it before it
    // appends a record.
    m_readOnly = on;
    m_model->setReadOnly(on);
}

// ---- layout -----------------------------------------------------------------------------------

void TCmDBGrid::LayoutChanged()
{
    if (m_constructing)
        return;
    for (int i = 0; i < m_columns->Count(); ++i) {
        const int height = QFontMetrics(m_columns->Items(i)->Font()).boundingRect(QStringLiteral("Wg")).height();
        if (m_myRowHeight < height)
            m_myRowHeight = height + 4;
    }
    // Reached with no height set and no column to measure, as in a grid still without a dataset;
    // the grid's own font then decides.
    if (m_myRowHeight <= 0)
        m_myRowHeight = QFontMetrics(font()).boundingRect(QStringLiteral("Wg")).height() + 4;
    TCmSpeedButton *button = m_editButton->Button();
    button->resize(button->width(), m_myRowHeight);
    // Setting the size walks every row, even when it does not change: a reset of a large
    // dataset would pay that each time.
    const int rowHeight = m_multiLine ? m_myRowHeight * 2 : m_myRowHeight;
    if (verticalHeader()->defaultSectionSize() != rowHeight)
        verticalHeader()->setDefaultSectionSize(rowHeight);
    viewport()->update();
}

// Brings the view in line with the column objects. A width of zero or less means automatic: a
// field 10 digits wide at 7 pixels a digit needs 70, which beats a title of 50, and the margin of
// 4 makes the column 74.
void TCmDBGrid::applyColumns()
{
    const QFontMetrics metrics(font());
    for (int i = 0; i < m_columns->Count(); ++i) {
        const TCmColumn *column = m_columns->Items(i);
        setColumnHidden(i, !column->Visible());
        int width = column->Width();
        if (width <= 0) {
            // The field's display width in digits, or the title, whichever is wider.
            const int digits = column->Field() ? column->Field()->displayWidth() : 10;
            width = qMax(digits * metrics.horizontalAdvance(QLatin1Char('0')), metrics.horizontalAdvance(column->TitleCaption())) + 4;
        }
        setColumnWidth(i, width);
    }
    LayoutChanged();
    // After a model reset the view has no current cell, so the dataset's row is made current again
    // here.
    followCursor(m_model->currentRow());
}

// Shares the view's width in passes. With 300 pixels of room and wanted widths of 50, 120 and 200,
// the first share is 100: the 50 is kept and 250 remain. The next share is 125: the 120 is kept
// and 130 remain. The last share is 130, so the column that wanted 200 gets 130. If every column
// fits, the list of wide ones empties and all keep their wanted width.
void TCmDBGrid::FitColumnsToView()
{
    // The insets of 2 pixels on each side of a title or a cell's text, and the lines between.
    constexpr int TitleMargin = 8;
    constexpr int CellMargin = 4;
    const QFontMetrics titleMetrics(m_header->font());
    QList<int> shown;
    QList<int> wanted;
    for (int i = 0; i < m_columns->Count(); ++i) {
        if (isColumnHidden(i))
            continue;
        shown << i;
        wanted << qMax(titleMetrics.horizontalAdvance(m_columns->Items(i)->TitleCaption()) + TitleMargin,
                       sizeHintForColumn(i) + CellMargin);
    }
    // The room left beside a vertical scroll bar, shown or still to come.
    int room = contentsRect().width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QList<int> wide;
    for (int k = 0; k < shown.size(); ++k)
        wide << k;
    // Columns narrower than an equal share of what is left keep their width, until none is.
    for (bool settled = false; !settled && !wide.isEmpty();) {
        settled = true;
        // The share stays fixed for the whole pass while room shrinks. Each column taken out needs
        // no more than the share, so the share of those left cannot fall in the next pass, and
        // columns already settled stay valid.
        const int share = room / int(wide.size());
        for (auto k = wide.begin(); k != wide.end();) {
            if (wanted[*k] > share) {
                ++k;
                continue;
            }
            room -= wanted[*k];
            k = wide.erase(k);
            settled = false;
        }
    }
    for (int k : wide)
        wanted[k] = room / int(wide.size());
    for (int k = 0; k < shown.size(); ++k)
        setColumnWidth(shown[k], wanted[k]);
}

void TCmDBGrid::columnMoved(int, int from, int to)
{
    // The columns themselves change places (the export and the settings follow their order);
    // the title row goes back to showing them in that order.
    const QSignalBlocker blocker(m_header);
    m_header->moveSection(to, from);
    m_columns->Move(from, to);
}

// ---- the cursor and the current cell -------------------------------------------------------

void TCmDBGrid::followCursor(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // The current column is kept while the row changes. Without a current cell its column is -1,
    // so the first shown column wins; -1 from both means that no column is shown.
    const int column = qMax(currentIndex().column(), nextVisibleColumn(-1));
    if (column < 0)
        return;
    // setCurrentIndex calls currentChanged before it returns. The flag tells it that the dataset
    // is already on this row and must not be moved again.
    m_following = true;
    setCurrentIndex(m_model->index(row, column));
    scrollTo(currentIndex());
    m_following = false;
    viewport()->update();
}

void TCmDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (current.column() != previous.column())
        m_header->viewport()->update();  // the focused column's title colour
    viewport()->update();  // the whole current row is highlighted
    // Only a change of row made in the view moves the dataset; a step to another column of the
    // same record leaves its cursor alone.
    if (m_following || !current.isValid() || current.row() == previous.row())
        return;
    try {
        m_model->setCurrentRow(current.row());
    } catch (const std::exception &error) {
        // The move was refused (an edit that cannot be posted): the grid stays where the
        // cursor is, and the refusal is reported.
        followCursor(m_model->currentRow());
        orv::ui::Application::HandleException(this, error);
    }
}

bool TCmDBGrid::CellHighlighted(const QModelIndex &index) const
{
    // With no current cell the current row is -1, which matches no real cell, so nothing is
    // highlighted.
    const QModelIndex current = currentIndex();
    if (index.row() != current.row())
        return false;
    return m_editingSelectRow || index.column() == current.column();
}

TColor TCmDBGrid::CellColor(int row, int column, bool highlighted) const
{
    if (highlighted)
        return clHighlight;
    // Rows count from 0, so the first row takes the alternate colour, the second the grid's
    // colour, and so on. Alternate rows override the colours of single columns, and the highlight
    // overrides both.
    if (m_rowAlternate)
        return (row + 1) % 2 == 0 ? m_color : m_rowAlternateColor;
    const TCmColumn *col = m_columns->Items(column);
    return col ? col->Color() : m_color;
}

// ---- keyboard -------------------------------------------------------------------------------

int TCmDBGrid::nextVisibleColumn(int from) const
{
    for (int i = from + 1; i < m_columns->Count(); ++i)
        if (!isColumnHidden(i))
            return i;
    return -1;
}

// Enter: the next column; from the last one, the first column of the next record, and past
// the last record a new one.
void TCmDBGrid::moveToNextCell(bool keepEditor)
{
    const QModelIndex current = currentIndex();
    const int next = nextVisibleColumn(current.column());
    if (next >= 0) {
        setCurrentIndex(m_model->index(current.row(), next));
    } else {
        orv::DataSet *set = DataSet();
        const int first = nextVisibleColumn(-1);
        if (!set || first < 0)
            return;
        // The column is changed before the dataset moves, because followCursor keeps the current
        // column when it changes the row. In the other order the new row would start in the last
        // column.
        setCurrentIndex(m_model->index(current.row(), first));
        // On record 5 of 5 a new record is appended, provided the grid and the dataset both allow
        // changes; otherwise next is called, as on any other record.
        const bool last = set->displayRecNo() >= set->displayCount();
        if (last && !m_readOnly && set->canModify())
            set->append();
        else
            set->next();
    }
    // Only Enter inside an editor asks for this, so that typing goes on in the next cell; a cell
    // that cannot be edited just becomes current.
    if (keepEditor && currentIndex().flags().testFlag(Qt::ItemIsEditable))
        edit(currentIndex());
}

void TCmDBGrid::keyPressEvent(QKeyEvent *event)
{
    // Without a current cell the index is -1 and Items returns null, hence the checks on column
    // below.
    const TCmColumn *column = m_columns->Items(currentIndex().column());
    // Ctrl+Enter on a column without an edit button falls through to the view's own key handling,
    // unlike in EditorKey, where it acts as a plain Enter.
    if (isEnter(event) && (event->modifiers() & Qt::ControlModifier)) {
        if (column && column->HasEditButton()) {
            EditButtonClick();
            event->accept();
            return;
        }
    } else if (isEnter(event)) {
        moveToNextCell(false);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TCmDBGrid::WatchCellEditor(QLineEdit *editor)
{
    m_commonProperties->WatchEditor(editor);
}

bool TCmDBGrid::EditorKey(QLineEdit *editor, QKeyEvent *event)
{
    const TCmColumn *column = m_columns->Items(currentIndex().column());
    if (isEnter(event) && (event->modifiers() & Qt::ControlModifier) && column && column->HasEditButton()) {
        EditButtonClick();
        return true;
    }
    if (isEnter(event)) {
        // The text is written to the model before the editor closes, because closing with NoHint
        // does not save it, and before the move, which changes the current cell.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        moveToNextCell(true);
        return true;
    }
    // In a floating-point column either separator types the process's own.
    const QString text = event->text();
    const orv::Field *field = column ? column->Field() : nullptr;
    // With a comma as the decimal separator, a typed point is inserted as a comma. Returning true
    // keeps the typed character from being inserted as well. Columns of other types receive the
    // key unchanged.
    if ((text == QLatin1String(".") || text == QLatin1String(",")) && field
        && (field->dataType() == orv::FieldType::Float || field->dataType() == orv::FieldType::Currency
            || field->dataType() == orv::FieldType::BCD)) {
        editor->insert(orv::formatSettings().decimalSeparator);
        return true;
    }
    return false;
}

// ---- the edit button ------------------------------------------------------------------------

void TCmDBGrid::PlaceEditButton(const QRect &editorRect)
{
    TCmSpeedButton *button = m_editButton->Button();
    if (!editorRect.isValid() || editorRect.width() <= 0) {
        button->hide();
        return;
    }
    m_editButton->Refresh();
    // right() is the last pixel inside the rectangle: an editor at 100 with a width of 80 ends at
    // 179, so the button starts at 180. Its height is one text line, even when the row shows two.
    button->setGeometry(editorRect.right() + 1, editorRect.top(), button->width(), m_myRowHeight);
    button->show();
    button->raise();
}

void TCmDBGrid::EditButtonClick()
{
    if (OnEditButtonClick)
        OnEditButtonClick(this);
}

// ---- ordering -------------------------------------------------------------------------------

void TCmDBGrid::TitleClick(int column)
{
    TCmColumn *col = m_columns->Items(column);
    orv::GridTitleOrdering::Click click;
    try {
        const bool reorders = m_activeOrderBy && col && col->Field();
        // The optional lives inside the try block, so it is destroyed before an error is reported
        // and before the event handlers run.
        std::optional<orv::WaitCursor> wait;
        if (reorders)
            wait.emplace();
        click = m_ordering.click(col, m_activeOrderBy, DataSet());
    } catch (const std::exception &error) {
        m_header->viewport()->update();
        orv::ui::Application::HandleException(this, error);
        return;
    }
    if (click.ordered)
        DoAfterOrderBy();
    if (!click.handled) {
        m_header->viewport()->update();  // the selected title
        return;
    }
    m_header->viewport()->update();
    viewport()->update();
    // The column is looked up again by index. Default columns are deleted and remade whenever the
    // dataset is bound again, so col may no longer point to a live object after an ordering.
    if (OnTitleClick)
        OnTitleClick(m_columns->Items(column));
}

void TCmDBGrid::DoAfterOrderBy()
{
    if (OnAfterOrderBy)
        OnAfterOrderBy(this);
}

// ---- menu and export ------------------------------------------------------------------------

void TCmDBGrid::contextMenuEvent(QContextMenuEvent *event)
{
    // m_popupMenu is a guarded pointer: it turns null when a form's menu is destroyed, and the
    // grid then shows no menu.
    if (m_popupMenu)
        m_popupMenu->exec(event->globalPos());
}

void TCmDBGrid::appendExportItem(QMenu *menu)
{
    // A menu that already has the item is left alone, so repeated calls do not add it twice.
    for (const QAction *action : menu->actions())
        if (action->text() == ExportCaption)
            return;
    menu->addSeparator();
    connect(menu->addAction(ExportCaption), &QAction::triggered, this, [this] { ExportExcelClick(this); });
}

void TCmDBGrid::BuildInternalPopup()
{
    m_internalPopup->clear();
    // The column is fixed when the menu opens. It is null without a current cell, and the font and
    // colour commands then do nothing.
    TCmColumn *selected = m_columns->Items(currentIndex().column());
    connect(m_internalPopup->addAction(QStringLiteral("Alterar Fonte")), &QAction::triggered, this, [this, selected] {
        if (!selected)
            return;
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, selected->Font(), this);
        if (ok)
            selected->SetFont(font);
    });
    connect(m_internalPopup->addAction(QStringLiteral("Alterar Cor")), &QAction::triggered, this, [this, selected] {
        if (!selected)
            return;
        const QColor color = QColorDialog::getColor(toQColor(selected->Color()), this);
        // Cancelling the dialog returns an invalid colour, and the column keeps the one it has.
        if (color.isValid())
            selected->SetColor(toTColor(color));
    });
    if (m_canHideColumns) {
        m_internalPopup->addSeparator();
        if (orv::DataSet *set = DataSet()) {
            for (int i = 0; i < m_columns->Count(); ++i) {
                TCmColumn *column = m_columns->Items(i);
                // Only columns bound to a visible field are offered for hiding and showing.
                if (!column->Field() || !column->Field()->visible())
                    continue;
                QAction *item = m_internalPopup->addAction(column->TitleCaption());
                item->setCheckable(true);
                item->setChecked(column->Visible());
                item->setData(i);
                // The action has already toggled its check: it shows the column it now wants.
                connect(item, &QAction::triggered, this, [this, item, set](bool) {
                    // The action carries an index rather than a pointer, and the index is checked
                    // again when the item is chosen.
                    const int index = item->data().toInt();
                    TCmColumn *target = m_columns->Items(index);
                    if (!target || index >= set->fieldCount())
                        return;
                    target->SetVisible(!target->Visible());
                    item->setChecked(target->Visible());
                });
            }
        }
    }
    appendExportItem(m_internalPopup);
}

bool TCmDBGrid::ExportToExcel(const QString &fileName)
{
    orv::DataSet *set = DataSet();
    if (!set)
        return false;
    orv::exportGridToExcel(fileName, *m_columns, set, m_multiLine);
    return true;
}

void TCmDBGrid::ExportExcelClick(QObject *)
{
    // The result of ExportToExcel is dropped here, so without a dataset the callback simply writes
    // nothing.
    orv::runExportExcelCommand([this](const QString &fileName) { ExportToExcel(fileName); });
}

// ---- loading --------------------------------------------------------------------------------

QString TCmDBGrid::SettingsFileName() const
{
    const QString folder = TOrvSystemSingleton::GetSystem()->GetExeFolder();
    const QString windowName = window() ? window()->objectName() : QString();
    // The three names are joined without separators: title "Sales", window "Orders" and grid
    // "Grid1" give Config/SalesOrdersGrid1.grd. Changing any of them makes the grid look for a
    // different file.
    return QDir(folder).filePath(QStringLiteral("Config/") + orv::ui::Application::Title() + windowName
                                 + objectName() + QStringLiteral(".grd"));
}

void TCmDBGrid::Loaded()
{
    if (m_saveColumnSettings)
        orv::readColumnSettings(SettingsFileName(), *m_columns);
    // Only a form's own menu needs the item here; the internal one gets it each time it is built.
    if (m_popupMenu && m_popupMenu != m_internalPopup)
        appendExportItem(m_popupMenu);
}
