/*
 * Defines the process-wide variables and the product table's checked access, where ids count from
 * 1 and id 10 is element 9.
 */
#include "CmLib/core/framework/OrvVars.h"

#include "CmLib/core/framework/OrvException.h"

int OrvModuleID = 0;
QWidget *OrvSplashForm = nullptr;
QWidget **OrvMainFormRef = nullptr;
TOrvModuleTable OrvModules;

TOrvModuleData &TOrvModuleTable::operator[](int moduleId)
{
    if (!HasRow(moduleId))
        OrvRaise(QStringLiteral("O módulo %1 não está na tabela de produtos (módulos %2 a %3).")
                     .arg(moduleId).arg(First).arg(Last));
    return m_rows[moduleId - First];
}

const TOrvModuleData &TOrvModuleTable::operator[](int moduleId) const
{
    // Shares the range check with the other overload, which changes nothing itself.
    return const_cast<TOrvModuleTable &>(*this)[moduleId];
}

void TOrvModuleTable::Clear()
{
    m_rows.fill(TOrvModuleData{});
}
