#include "OrvVars.h"

#include <stdexcept>

int OrvModuleID = 0;
QWidget *OrvSplashForm = nullptr;
QWidget **OrvMainFormRef = nullptr;
TOrvModuleTable OrvModules;

TOrvModuleData &TOrvModuleTable::operator[](int moduleId)
{
    if (!HasRow(moduleId))
        throw std::out_of_range("module id without a row in the product table");
    return m_rows[moduleId - First];
}

const TOrvModuleData &TOrvModuleTable::operator[](int moduleId) const
{
    return const_cast<TOrvModuleTable &>(*this)[moduleId];
}

void TOrvModuleTable::Clear()
{
    m_rows.fill(TOrvModuleData{});
}
