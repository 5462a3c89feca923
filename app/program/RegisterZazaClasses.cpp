#include "RegisterZazaClasses.h"

#include "ChildWindowClasses.h"
#include "RegisterBoletoBanks.h"

void RegisterZazaClasses()
{
    RegisterBoletoBanks();
    // The child windows of the program's other parts, one line each as they come:
    //     childWindowClasses().DefinirLog = ClsFormClass<TfrmDefinirLog>();
    //     childWindowClasses().LocalizacaoPortador = ClsFormClass<TfrmLocalizacaoPortador>();
}
