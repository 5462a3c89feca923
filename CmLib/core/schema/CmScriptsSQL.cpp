/*
 * Fills one version list, owned as a child object, so a pointer from Versions() stays valid after
 * setVersions.
 */
#include "CmLib/core/schema/CmScriptsSQL.h"

#include "CmLib/core/schema/OrvSQLScriptVersionList.h"

TCmScriptsSQL::TCmScriptsSQL(QObject *owner)
    : QObject(owner)
    , m_versions(new TOrvSQLScriptVersionList(this))
{
}

void TCmScriptsSQL::setVersions(const TOrvSQLScriptVersionList &versions)
{
    m_versions->Assign(versions);
}
