#pragma once

#include "CmLib/ui/grid/CellTextCache.h"

#include <QtWidgets/QStyledItemDelegate>

class TCmDBGrid;

// Draws the grid's cells (highlighted row, alternate colours, the second line of each
// record) and makes its cell editor.
class GridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit GridCellDelegate(TCmDBGrid *grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

protected:
    // The grid has the first say on the editor's keys (the delegate's own Enter would close
    // the editor where the grid moves on with it).
    bool eventFilter(QObject *object, QEvent *event) override;

    // Where the second line's text starts in its rectangle, by the column's alignment.
    static int secondLineX(const QRect &rect, int textWidth, Qt::Alignment alignment);

private:
    TCmDBGrid *m_grid;
    mutable CellTextCache m_texts;
};
