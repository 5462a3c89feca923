#pragma once

#include "CmColors.h"
#include "CmTypes.h"
#include "ComponentOwner.h"
#include "GridTitleOrdering.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>

#include <functional>

class QLineEdit;
class TCmColumn;
class TCmDBGridColumns;
class TCommonProperties;
class TGridEditButton;
class GridTitleHeader;

namespace orv {
class DataSet;
class DataSource;
class DataSetTableModel;
}

// The data grid of every window that lists records. Over the grid of the platform (a table
// view over the model of the dataset's rows) it adds: ordering by a click on a column's title
// (the dataset reopened with a new ORDER BY), a highlighted selected title, alternate row
// colours, a second line of text under each record, a button in the cell editor, Enter
// moving to the next cell, an internal pop-up menu (fonts, colours, visible columns, export),
// a file that keeps the column settings, and the export of its rows to a spreadsheet.
class TCmDBGrid : public QTableView, public orv::ui::Loadable
{
    Q_OBJECT
    Q_PROPERTY(bool ActiveOrderBy READ ActiveOrderBy WRITE SetActiveOrderBy)
    Q_PROPERTY(bool OrderByAsc READ OrderByAsc WRITE SetOrderByAsc)
    Q_PROPERTY(bool SaveColumnSettings READ SaveColumnSettings WRITE SetSaveColumnSettings)
    Q_PROPERTY(int FocusTitleColor READ FocusTitleColor WRITE SetFocusTitleColor)
    Q_PROPERTY(bool CanHideColumns READ CanHideColumns WRITE SetCanHideColumns)
    Q_PROPERTY(bool CanMoveColumns READ CanMoveColumns WRITE SetCanMoveColumns)
    Q_PROPERTY(bool MultiLine READ MultiLine WRITE SetMultiLine)
    Q_PROPERTY(bool EditingSelectRow READ EditingSelectRow WRITE SetEditingSelectRow)
    Q_PROPERTY(int MyRowHeight READ MyRowHeight WRITE SetMyRowHeight)
    Q_PROPERTY(bool RowAlternate READ RowAlternate WRITE SetRowAlternate)
    Q_PROPERTY(int RowAlternateColor READ RowAlternateColor WRITE SetRowAlternateColor)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

public:
    static inline const QString ExportCaption = QStringLiteral("Exportar Excel (*.xls)...");

    explicit TCmDBGrid(QWidget *parent = nullptr);
    ~TCmDBGrid() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }
    orv::DataSource *DataSource() const;
    void SetDataSource(orv::DataSource *source);
    orv::DataSet *DataSet() const;
    TCmDBGridColumns *Columns() const { return m_columns; }
    TGridEditButton *EditButtonProps() const { return m_editButton; }
    orv::DataSetTableModel *Model() const { return m_model; }

    bool ActiveOrderBy() const { return m_activeOrderBy; }
    void SetActiveOrderBy(bool on);
    bool OrderByAsc() const { return m_ordering.OrderByAsc(); }
    void SetOrderByAsc(bool on) { m_ordering.SetOrderByAsc(on); }
    bool SaveColumnSettings() const { return m_saveColumnSettings; }
    void SetSaveColumnSettings(bool on) { m_saveColumnSettings = on; }
    TColor FocusTitleColor() const { return m_focusTitleColor; }
    void SetFocusTitleColor(TColor color);
    // The field name (upper case) of the selected title column; at most one entry.
    QStringList &SelCols() { return m_ordering.SelCols(); }
    bool CanHideColumns() const { return m_canHideColumns; }
    void SetCanHideColumns(bool on) { m_canHideColumns = on; }
    bool CanMoveColumns() const { return m_canMoveColumns; }
    void SetCanMoveColumns(bool on);
    bool MultiLine() const { return m_multiLine; }
    void SetMultiLine(bool on);
    bool EditingSelectRow() const { return m_editingSelectRow; }
    void SetEditingSelectRow(bool on);
    int MyRowHeight() const { return m_myRowHeight; }
    void SetMyRowHeight(int height);
    bool RowAlternate() const { return m_rowAlternate; }
    void SetRowAlternate(bool on);
    TColor RowAlternateColor() const { return m_rowAlternateColor; }
    void SetRowAlternateColor(TColor color);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on);

    // The pop-up menu: the internal one, unless the layout gives the grid a menu of its form.
    QMenu *PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu *menu) { m_popupMenu = menu; }
    QMenu *InternalPopupMenu() const { return m_internalPopup; }

    TNotifyEvent OnAfterOrderBy;
    // The platform grid's events that forms use.
    std::function<void(TCmColumn *column)> OnTitleClick;
    std::function<void(TCmColumn *column)> OnCellClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnEditButtonClick;
    std::function<void(QPainter *painter, const QRect &rect, TCmColumn *column, bool highlighted)> OnDrawColumnCell;

    virtual void DoAfterOrderBy();
    // Writes the rows to a spreadsheet file; false without a dataset. A failure raises
    // orv::Exception and leaves an existing file as it was.
    bool ExportToExcel(const QString &fileName);
    // The menu command "Exportar Excel (*.xls)...".
    void ExportExcelClick(QObject *sender = nullptr);
    // A click on a column's title, as the title row reports it.
    void TitleClick(int column);
    void EditButtonClick();

    // After the layout: the column settings file, and the export item on a form's menu.
    void Loaded() override;
    // Row heights after a change of fonts or of MultiLine.
    void LayoutChanged();
    // Sizes the shown columns to their titles and texts; when they do not fit side by side,
    // the narrow ones keep their width and the wide ones share the rest of the view.
    void FitColumnsToView();
    // The file of the column settings: the program's folder, "Config/", the application's
    // title, the window's name and the grid's name, ".grd".
    QString SettingsFileName() const;

    // For drawing.
    const orv::GridTitleOrdering &TitleOrdering() const { return m_ordering; }
    bool CellHighlighted(const QModelIndex &index) const;
    TColor CellColor(int row, int column, bool highlighted) const;
    void WatchCellEditor(QLineEdit *editor);
    // A key typed in the cell editor, before the editor and its delegate see it; true when
    // the grid took it (Enter, Ctrl+Enter on an edit button, a decimal separator).
    bool EditorKey(QLineEdit *editor, QKeyEvent *event);
    void PlaceEditButton(const QRect &editorRect);
    // Builds the internal menu again, as it is each time it opens.
    void BuildInternalPopup();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void followCursor(int row);
    void applyColumns();
    void moveToNextCell(bool keepEditor);
    int nextVisibleColumn(int from) const;
    void columnMoved(int logical, int from, int to);
    void appendExportItem(QMenu *menu);

    TCommonProperties *m_commonProperties;
    TCmDBGridColumns *m_columns;
    orv::DataSetTableModel *m_model;
    GridTitleHeader *m_header;
    TGridEditButton *m_editButton;
    QMenu *m_internalPopup;
    QPointer<QMenu> m_popupMenu;
    orv::GridTitleOrdering m_ordering;
    bool m_activeOrderBy = false;
    bool m_saveColumnSettings = false;
    TColor m_focusTitleColor = clRed;
    bool m_canHideColumns = true;
    bool m_canMoveColumns = true;
    bool m_multiLine = false;
    bool m_editingSelectRow = true;
    int m_myRowHeight = 0;
    bool m_rowAlternate = false;
    TColor m_rowAlternateColor = 0xEAEAEA;
    TColor m_color = clWindow;
    bool m_readOnly = false;
    bool m_constructing = true;
    bool m_following = false;
};
