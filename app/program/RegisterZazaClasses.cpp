/*
 * Fills the bank and child-window registries; ZazaEntry::Run calls this before the login and
 * before it creates the main window.
 */
#include "app/program/RegisterZazaClasses.h"

#include "app/windows/ChildWindowClasses.h"
#include "app/workspace/DefinirLog.h"
#include "app/workspace/LocalizacaoPortador.h"
#include "boleto/banks/RegisterBoletoBanks.h"

void RegisterZazaClasses()
{
    RegisterBoletoBanks();
    // The child windows of the program's other parts.
    childWindowClasses().DefinirLog = ClsFormClass<TfrmDefinirLog>();
    childWindowClasses().LocalizacaoPortador = ClsFormClass<TfrmLocalizacaoPortador>();
}
