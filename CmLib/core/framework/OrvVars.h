#pragma once

#include "CmLib/core/framework/OrvTypes.h"

#include <array>

class QWidget;

// The product table, rows 1 to 20 by module id; other ids have no row.
class TOrvModuleTable
{
public:
    static constexpr int First = 1;
    static constexpr int Last = 20;

    static bool HasRow(int moduleId) { return moduleId >= First && moduleId <= Last; }
    // Raises EOrvException for an id without a row, which the application's handler reports.
    TOrvModuleData &operator[](int moduleId);
    const TOrvModuleData &operator[](int moduleId) const;
    void Clear();

private:
    std::array<TOrvModuleData, Last> m_rows;
};

// The process-wide variables of a program of the product family.
extern int OrvModuleID;                 // module id in table MODULO (10 for the desktop program)
extern QWidget *OrvSplashForm;          // the splash window while it is shown
extern QWidget **OrvMainFormRef;        // where the main window will be kept
extern TOrvModuleTable OrvModules;
