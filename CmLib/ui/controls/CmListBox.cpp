/*
 * Builds a single-selection list on QListWidget in which a line carries its text plus a QObject
 * pointer, kept in the item under a custom data role. Callers address lines by row; the lookups
 * give an empty string or null for a row outside the list.
 */
#include "CmLib/ui/controls/CmListBox.h"

#include "CmLib/ui/common/CommonProperties.h"

namespace {

constexpr int kObjectRole = Qt::UserRole + 1;

} // namespace

TCmListBox::TCmListBox(QWidget *parent) : QListWidget(parent), m_commonProperties(new TCommonProperties(this))
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

TCmListBox::~TCmListBox() = default;

int TCmListBox::AddObject(const QString &text, QObject *object)
{
    auto *item = new QListWidgetItem(text, this);
    item->setData(kObjectRole, QVariant::fromValue(object));
    item->setSizeHint(QSize(0, m_itemHeight));
    // Constructing the item with the list as parent appends it, so with three lines already there
    // the new one is row 3.
    return count() - 1;
}

QString TCmListBox::Item(int index) const
{
    const QListWidgetItem *line = item(index);
    return line ? line->text() : QString();
}

QObject *TCmListBox::Object(int index) const
{
    const QListWidgetItem *line = item(index);
    return line ? line->data(kObjectRole).value<QObject *>() : nullptr;
}

int TCmListBox::ItemIndex() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void TCmListBox::SetItemIndex(int index)
{
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index);
}

void TCmListBox::SetItemHeight(int height)
{
    m_itemHeight = height;
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(QSize(0, height));
}
