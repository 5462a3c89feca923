/*
 * Builds a one-row table whose cells are line edits that stay in place, so no item editor is ever
 * opened. SetColumns makes the edits and installs the grid as their event filter; through it the
 * grid notes the last cell entered and offers key presses to the dialog before the edit gets them.
 * Before SetColumns has run there are no cells: reading one gives an empty text, and writing or
 * focusing does nothing.
 */
#include "CmLib/ui/find/FindInputGrid.h"

#include "CmLib/ui/common/VirtualKeys.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>

TFindInputGrid::TFindInputGrid(QWidget *parent) : QTableWidget(1, 0, parent)
{
    verticalHeader()->hide();
    // The style's minimum could be larger than the row height, so it is lowered before the height
    // is set.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    horizontalHeader()->setFixedHeight(RowHeight);
    // Lets a cell be as narrow as its browse column.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The cells take the focus, the grid around them does not.
    setFocusPolicy(Qt::NoFocus);
}

void TFindInputGrid::SetColumns(const QList<Column> &columns)
{
    // What was typed stays in its place (the columns are made again after a reordering).
    QStringList typed;
    for (int k = 0; k < columnCount(); ++k)
        typed << CellText(k);
    // Going through zero columns removes all the old edits before new ones are made.
    setColumnCount(0);
    setColumnCount(int(columns.size()));
    QStringList titles;
    for (const Column &column : columns)
        titles << column.title;
    setHorizontalHeaderLabels(titles);
    for (int k = 0; k < columnCount(); ++k) {
        setColumnWidth(k, columns[k].width);
        auto *cell = new QLineEdit;
        cell->setObjectName(QStringLiteral("InputCell%1").arg(k));
        cell->setFrame(false);
        // Places beyond the old ones start empty, and text beyond the new count is dropped: A, B,
        // C cut to two columns leaves A, B.
        cell->setText(typed.value(k));
        cell->installEventFilter(this);
        // The table takes ownership of the edit.
        setCellWidget(0, k, cell);
    }
    // Keeps the selected cell inside the new columns: 4 becomes 2 when three remain, and 0 when
    // none do.
    m_selected = qMin(m_selected, qMax(columnCount() - 1, 0));
}

QLineEdit *TFindInputGrid::Cell(int column) const
{
    return qobject_cast<QLineEdit *>(cellWidget(0, column));
}

QString TFindInputGrid::CellText(int column) const
{
    const QLineEdit *cell = Cell(column);
    return cell ? cell->text() : QString();
}

void TFindInputGrid::SetCellText(int column, const QString &text)
{
    // Equal text is left alone because setText would move the cursor and clear the undo history.
    if (QLineEdit *cell = Cell(column); cell && cell->text() != text)
        cell->setText(text);
}

void TFindInputGrid::ClearCells()
{
    for (int k = 0; k < columnCount(); ++k)
        SetCellText(k, QString());
}

void TFindInputGrid::FocusCell(int column)
{
    if (QLineEdit *cell = Cell(column))
        cell->setFocus(Qt::OtherFocusReason);
}

bool TFindInputGrid::IsActive() const
{
    // Relies on SetColumns having put an edit in every column.
    for (int k = 0; k < columnCount(); ++k)
        if (Cell(k)->hasFocus())
            return true;
    return false;
}

bool TFindInputGrid::eventFilter(QObject *watched, QEvent *event)
{
    auto *cell = qobject_cast<QLineEdit *>(watched);
    if (!cell)
        return QTableWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        for (int k = 0; k < columnCount(); ++k)
            if (Cell(k) == cell)
                m_selected = k;
        if (OnSelectCell)
            OnSelectCell(m_selected);
    } else if (event->type() == QEvent::KeyPress && OnCellKeyDown) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int vk = orv::ui::virtualKey(key);
        const TShiftState shift = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // A key without a virtual code is not offered to the dialog. A key the dialog takes never
        // reaches the edit.
        if (vk != 0 && OnCellKeyDown(vk, shift))
            return true;
    }
    return QTableWidget::eventFilter(watched, event);
}
