#pragma once

#include "CmLib/ui/menu/ClsFormClass.h"

// The classes of the main window's child windows that live in parts of the program of their
// own (the assignment workspace, the courier location). The main block registers them
// (RegisterZazaWindows); a command whose window the program does not have stays disabled.
struct ChildWindowClasses
{
    TClsFormClass DefinirLog;             // "Definir Entrega..."
    TClsFormClass LocalizacaoPortador;    // "Localização Portador..."
};

// The program's one set, filled on the main thread before the main window is made.
ChildWindowClasses &childWindowClasses();
