/*
 * Joins a script's series and version into one text, such as "COMMON.SQL - 1.00", and copies one
 * script's values into another.
 */
#include "CmLib/core/schema/OrvSQLScriptVersion.h"

QString TOrvSQLScriptVersion::DisplayName() const
{
    return m_name + QStringLiteral(" - ") + m_version;
}

void TOrvSQLScriptVersion::Assign(const TOrvSQLScriptVersion &source)
{
    m_version = source.m_version;
    m_name = source.m_name;
    m_script = source.m_script;
}
