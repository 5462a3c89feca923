#include "CmLib/ui/find/FindFieldList.h"

namespace orv::ui {

FindFieldList FindFieldList::parse(const QString &text)
{
    FindFieldList list;
    if (text.trimmed().isEmpty())
        return list;
    QString names = text;
    list.m_exclude = names.startsWith(u'@');
    if (list.m_exclude)
        names.remove(0, 1);
    // One entry per name, as lines of a string list: a trailing separator adds no entry.
    list.m_names = names.split(u';');
    if (list.m_names.size() > 1 && list.m_names.last().isEmpty())
        list.m_names.removeLast();
    return list;
}

bool FindFieldList::contains(const QString &fieldName) const
{
    return m_names.contains(fieldName, Qt::CaseInsensitive);
}

} // namespace orv::ui
