#pragma once

#include "CmLib/ui/common/CmTypes.h"

#include <QtWidgets/QTableWidget>

#include <functional>

class QLineEdit;

// The input row of the locate and search dialogs: a text grid of one row of cells under a
// row of titles, one cell per column of the browse grid below it, each as wide as its column.
// Every cell is an edit of its own, so what the user typed is there to read at any moment;
// Tab goes from cell to cell. The dialog hears the keys typed in a cell first.
class TFindInputGrid : public QTableWidget
{
    Q_OBJECT

public:
    struct Column
    {
        QString title;
        int width = 64;
    };

    static constexpr int RowHeight = 17;

    explicit TFindInputGrid(QWidget *parent = nullptr);

    // One cell per column; a cell keeps what was typed in the cell of its place before.
    void SetColumns(const QList<Column> &columns);
    int ColumnCount() const { return columnCount(); }
    QLineEdit *Cell(int column) const;
    QString CellText(int column) const;
    void SetCellText(int column, const QString &text);
    void ClearCells();
    // The cell the user was last in (0 when none yet).
    int SelectedColumn() const { return m_selected; }
    void FocusCell(int column);
    // Whether a cell holds the keyboard focus.
    bool IsActive() const;

    // A key pressed in a cell, before the cell; true when the dialog took it.
    std::function<bool(int key, TShiftState shift)> OnCellKeyDown;
    // The user entered a cell.
    std::function<void(int column)> OnSelectCell;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_selected = 0;
};
