/*
 * Sets up a tree widget as a flat list whose context menu can export the contents to a
 * spreadsheet. The internal menu receives the export item when it opens, while another menu placed
 * in m_popupMenu receives it in Loaded, which must therefore run after that menu is set.
 */
#include "CmLib/ui/grid/CmListView.h"

#include "CmLib/ui/common/CommonProperties.h"
#include "CmLib/ui/export/ExportExcelCommand.h"
#include "CmLib/ui/grid/CmDBGrid.h"
#include "CmLib/ui/grid/ListViewExport.h"

#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>

TCmListView::TCmListView(QWidget *parent)
    : QTreeWidget(parent)
    , m_commonProperties(new TCommonProperties(this))
    , m_internalPopup(new QMenu(this))
{
    setRootIsDecorated(false);
    // Lets the view measure one row instead of all of them, which holds only while every row has
    // the same height.
    setUniformRowHeights(true);
    // Layouts hide a column by giving it no width.
    header()->setMinimumSectionSize(0);
    m_internalPopup->setObjectName(QStringLiteral("InternalPopUp") + objectName());
    m_popupMenu = m_internalPopup;
    connect(m_internalPopup, &QMenu::aboutToShow, this, [this] { AppendExportItem(m_internalPopup); });
}

TCmListView::~TCmListView() = default;

void TCmListView::AppendExportItem(QMenu *menu)
{
    // The internal menu is not cleared between openings, so without this check each opening would
    // add another separator and item.
    for (const QAction *action : menu->actions())
        if (action->text().contains(TCmDBGrid::ExportCaption))
            return;
    menu->addSeparator();
    connect(menu->addAction(TCmDBGrid::ExportCaption), &QAction::triggered, this, [this] { ExportExcelClick(this); });
}

bool TCmListView::ExportToExcel(const QString &fileName)
{
    orv::exportListViewToExcel(fileName, *this);
    return true;
}

void TCmListView::ExportExcelClick(QObject *)
{
    orv::runExportExcelCommand([this](const QString &fileName) { ExportToExcel(fileName); });
}

void TCmListView::Loaded()
{
    if (m_popupMenu && m_popupMenu != m_internalPopup)
        AppendExportItem(m_popupMenu);
}

void TCmListView::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_popupMenu)
        m_popupMenu->exec(event->globalPos());
}
