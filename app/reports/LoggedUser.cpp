#include "LoggedUser.h"

#include "ClsDBDataModule.h"
#include "CmSQLGlobals.h"

QString LoggedUserId(const TClsDBDataModule &module)
{
    const TCmSQLGlobals *globals = TCmSQLGlobals::Current() ? TCmSQLGlobals::Current() : module.CmSQLGlobals;
    return QString::number(globals ? globals->UsuarioID : 0);
}
