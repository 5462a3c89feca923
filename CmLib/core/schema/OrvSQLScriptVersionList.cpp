/*
 * Creates scripts as children of the list, deletes them and copies them one by one, so that two
 * lists never share an item. Pointers got from Items or Add dangle after Clear or Assign.
 */
#include "CmLib/core/schema/OrvSQLScriptVersionList.h"

#include "CmLib/core/schema/CmScriptsSQL.h"
#include "CmLib/core/schema/OrvSQLScriptVersion.h"

TOrvSQLScriptVersionList::TOrvSQLScriptVersionList(TCmScriptsSQL *owner)
    : QObject(owner)
    , m_owner(owner)
{
}

TOrvSQLScriptVersion *TOrvSQLScriptVersionList::Add()
{
    auto *item = new TOrvSQLScriptVersion(this);
    m_items.append(item);
    return item;
}

void TOrvSQLScriptVersionList::Clear()
{
    qDeleteAll(m_items);
    m_items.clear();
}

void TOrvSQLScriptVersionList::Assign(const TOrvSQLScriptVersionList &source)
{
    // Without this test Clear would delete the source's items before they were copied.
    if (&source == this)
        return;
    Clear();
    for (const TOrvSQLScriptVersion *item : source.m_items)
        Add()->Assign(*item);
}
