/*
 * Logs a user in by encoded name alone, on a transaction of its own. The decoded name is cut to
 * the login's length and looked up for the module. The session globals are filled only once the
 * user proves found and active, so a refused login leaves them as they were.
 */
#include "CmLib/core/session/SilentLogin.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/OrvUserParam.h"
#include "CmLib/core/session/LoginUser.h"
#include "platform/firebird/IBSQL.h"

namespace orv {

bool loginSilently(TClsDBDataModule &main, const QString &encodedName, int moduleId)
{
    TOrvIBTransaction transaction;
    transaction.setDefaultDatabase(main.dbMain);
    transaction.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    transaction.startTransaction();
    IBSQL statement;
    statement.setDatabase(main.dbMain);
    statement.setTransaction(&transaction);

    bool valid = false;
    try {
        if (const std::optional<QString> decoded = decodeUserParamExactly(encodedName)) {
            const QString name = decoded->left(userNameLength);
            const LoginUser user = LoginUser::lookUp(statement, name, moduleId);
            valid = user.found() && !user.deactivated;
            if (valid)
                user.fillGlobals(*main.CmSQLGlobals, name, moduleId, LoginUser::modules(statement, user.id));
        }
    } catch (...) {
        // The statement runs on this transaction, so it is closed before the commit; the error
        // then goes on to the caller.
        statement.close();
        transaction.commit();
        throw;
    }
    transaction.commit();
    return valid;
}

} // namespace orv
