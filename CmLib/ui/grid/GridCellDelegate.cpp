/*
 * Paints a cell of the grid and places its line editor. Fonts, colours, line height and
 * highlighting come from the grid and its columns, texts from the model's display and second-line
 * roles. An editor is made by createEditor, sized by updateEditorGeometry, which also tells the
 * grid where the edit button goes, and given up in destroyEditor; in between, eventFilter offers
 * its key presses to the grid.
 */
#include "CmLib/ui/grid/GridCellDelegate.h"

#include "CmLib/ui/controls/CmSpeedButton.h"
#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGrid.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"
#include "CmLib/ui/grid/DataSetTableModel.h"
#include "CmLib/ui/grid/GridEditButton.h"

#include <QtGui/QKeyEvent>
#include <QtCore/QtMath>
#include <QtGui/QPainter>
#include <QtWidgets/QLineEdit>

using orv::ui::toQColor;

GridCellDelegate::GridCellDelegate(TCmDBGrid *grid)
    : QStyledItemDelegate(grid)
    , m_grid(grid)
{
}

// The caller adds 2 pixels to the result. In a cell 100 wide from x 0, a text 30 wide gives 65 for
// right alignment, so it is drawn from 67 to 96; centred it gives 33 and starts at 35, and
// left-aligned it starts at 2.
int GridCellDelegate::secondLineX(const QRect &rect, int textWidth, Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return rect.right() + 1 - textWidth - 5;
    if (alignment & Qt::AlignHCenter)
        return rect.left() + (rect.width() - textWidth) / 2 - 2;
    return rect.left();
}

void GridCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    TCmColumn *column = m_grid->Columns()->Items(index.column());
    if (!column)
        return;
    const bool highlighted = m_grid->CellHighlighted(index);
    painter->save();
    painter->fillRect(option.rect, toQColor(m_grid->CellColor(index.row(), index.column(), highlighted)));
    painter->setFont(column->Font());
    painter->setPen(toQColor(highlighted ? clHighlightText : clWindowText));
    const int line = m_grid->MyRowHeight();
    const Qt::Alignment alignment = column->Alignment();
    QRect first = option.rect.adjusted(2, 2, -2, 0);
    // With a line height of 17 and a cell top of 100 the first line covers 102 to 116, and the
    // second starts at 117.
    first.setHeight(line - 2);
    const QString value = index.data(Qt::DisplayRole).toString();
    if (!value.isEmpty()) {
        const QStaticText &text = m_texts.text(value, column->Font());
        const int width = qCeil(text.size().width());
        int x = first.left();
        if (alignment & Qt::AlignRight)
            x = first.right() + 1 - width;
        else if (alignment & Qt::AlignHCenter)
            x = first.left() + (first.width() - width) / 2;
        // Text wider than the cell would otherwise run into its neighbours; a right-aligned one
        // loses its beginning.
        painter->setClipRect(first);
        painter->drawStaticText(x, first.top(), text);
    }
    if (m_grid->MultiLine() && column->SecondLineField()) {
        QRect second = option.rect;
        second.setTop(second.top() + line);
        const QString text = index.data(orv::DataSetTableModel::SecondLineRole).toString();
        const int x = secondLineX(second, painter->fontMetrics().horizontalAdvance(text), alignment);
        painter->setClipRect(second);
        painter->drawText(QRect(x + 2, second.top(), second.right() - x, line), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    // Restored first, so the clip, pen and font set here do not reach the grid's own drawing
    // handler.
    painter->restore();
    if (m_grid->OnDrawColumnCell)
        m_grid->OnDrawColumnCell(painter, option.rect, column, highlighted);
}

QWidget *GridCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    if (const TCmColumn *column = m_grid->Columns()->Items(index.column()))
        editor->setFont(column->Font());
    m_grid->WatchCellEditor(editor);
    return editor;
}

void GridCellDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const TCmColumn *column = m_grid->Columns()->Items(index.column());
    QRect rect = option.rect;
    // A cell 120 wide with a button 20 wide leaves 100 for the editor.
    if (column && column->HasEditButton())
        rect.setWidth(rect.width() - m_grid->EditButtonProps()->Button()->width());
    if (column && column->SecondLineField())
        rect.setHeight(rect.height() - m_grid->MyRowHeight());
    editor->setGeometry(rect);
    // An empty rectangle stands for no button, here and in destroyEditor.
    m_grid->PlaceEditButton(column && column->HasEditButton() ? rect : QRect());
}

void GridCellDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    m_grid->PlaceEditButton(QRect());
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool GridCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        if (auto *editor = qobject_cast<QLineEdit *>(object))
            if (m_grid->EditorKey(editor, static_cast<QKeyEvent *>(event)))
                return true;
    return QStyledItemDelegate::eventFilter(object, event);
}
