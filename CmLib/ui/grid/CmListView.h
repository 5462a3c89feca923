#pragma once

#include "CmLib/ui/common/ComponentOwner.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTreeWidget>

class TCommonProperties;

// The list view of the library: a flat list of items in report columns (the item's caption,
// then its sub-items), with a pop-up menu that exports the report to a spreadsheet.
class TCmListView : public QTreeWidget, public orv::ui::Loadable
{
    Q_OBJECT

public:
    explicit TCmListView(QWidget *parent = nullptr);
    ~TCmListView() override;

    TCommonProperties *CommonProperties() const { return m_commonProperties; }

    QMenu *PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu *menu) { m_popupMenu = menu; }
    QMenu *InternalPopupMenu() const { return m_internalPopup; }

    // Writes the report to a spreadsheet file; a failure raises orv::Exception and leaves an
    // existing file as it was.
    bool ExportToExcel(const QString &fileName);
    // The menu command "Exportar Excel (*.xls)...".
    void ExportExcelClick(QObject *sender = nullptr);

    // After the layout: a menu of the form gets the export item.
    void Loaded() override;
    // Adds the separator and the export item unless an item's caption holds its text.
    void AppendExportItem(QMenu *menu);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    TCommonProperties *m_commonProperties;
    QMenu *m_internalPopup;
    QPointer<QMenu> m_popupMenu;
};
