/*
 * Takes the user's ID from the current globals, else from the module's own, and gives "0" when
 * neither is set.
 */
#include "app/reports/LoggedUser.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmSQLGlobals.h"

QString LoggedUserId(const TClsDBDataModule &module)
{
    const TCmSQLGlobals *globals = TCmSQLGlobals::Current() ? TCmSQLGlobals::Current() : module.CmSQLGlobals;
    return QString::number(globals ? globals->UsuarioID : 0);
}
