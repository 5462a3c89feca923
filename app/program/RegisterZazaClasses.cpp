#include "RegisterZazaClasses.h"

#include "ChildWindowClasses.h"
#include "DefinirLog.h"
#include "LocalizacaoPortador.h"
#include "RegisterBoletoBanks.h"

void RegisterZazaClasses()
{
    RegisterBoletoBanks();
    // The child windows of the program's other parts.
    childWindowClasses().DefinirLog = ClsFormClass<TfrmDefinirLog>();
    childWindowClasses().LocalizacaoPortador = ClsFormClass<TfrmLocalizacaoPortador>();
}
