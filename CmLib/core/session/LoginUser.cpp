/*
 * Looks a user up for one program module and copies the result into the session's globals. The
 * caller supplies the statement, which each lookup closes before use and again after it, so one
 * statement can serve lookUp and then modules. No password is checked here: the stored digest is
 * only handed to the caller, who should test found before using the rest.
 */
#include "CmLib/core/session/LoginUser.h"

#include "CmLib/core/data/CmSQLGlobals.h"
#include "platform/firebird/IBSQL.h"

namespace orv {

LoginUser LoginUser::lookUp(orv::IBSQL &statement, const QString &name, int moduleId)
{
    statement.close();
    statement.setSql(lookUpSql(moduleId));
    statement.setParam(QStringLiteral("USUARIO"), name);
    statement.execQuery();
    LoginUser user;
    // Without a row the defaults stay: id 0, empty texts and both flags false.
    if (!statement.eof()) {
        user.id = statement.value(QStringLiteral("ID")).toInt();
        user.firstName = statement.value(QStringLiteral("PRIMEIRO_NOME")).toString();
        user.lastName = statement.value(QStringLiteral("ULTIMO_NOME")).toString();
        user.password = statement.value(QStringLiteral("SENHA")).toString();
        // Exactly "T" counts as true; a null or any other text gives false.
        user.supervisor = statement.value(QStringLiteral("SUPERVISOR")).toString() == u"T";
        user.deactivated = statement.value(QStringLiteral("DESATIVADO")).toString() == u"T";
        user.moduleName = statement.value(QStringLiteral("MODULO")).toString();
    }
    statement.close();
    return user;
}

QString LoginUser::lookUpSql(int moduleId)
{
    // The module number is written into the text three times, while the user's name stays a
    // parameter. For module 3 and a user whose SUPERVISORID is 5, USUARIO_MODULO must hold module
    // 3 for both the user and user 5; with SUPERVISORID 1 the user's own row is enough.
    const QString m = QString::number(moduleId);
    return QStringLiteral("select U.ID, U.PRIMEIRO_NOME, U.ULTIMO_NOME, U.SENHA, U.SUPERVISOR, U.DESATIVADO,  "
                          "( select M.MODULO from MODULO M where M.ID = ")
           + m + QStringLiteral(") as MODULO  from USUARIO U where    ( U.USUARIO = :USUARIO) and    (( select "
                                "count(UM.USUARIOID) from USUARIO_MODULO UM where UM.USUARIOID = U.ID and UM.MODULOID = ")
           + m + QStringLiteral(" ) >= 1 ) and (   (( select count(UM2.USUARIOID) from USUARIO_MODULO UM2 where "
                                "UM2.USUARIOID = U.SUPERVISORID and UM2.MODULOID = ")
           + m + QStringLiteral(") >= 1 ) or     (U.SUPERVISORID = 1)  )");
}

QStringList LoginUser::modules(orv::IBSQL &statement, int userId, const QStringList &leaveOut)
{
    statement.close();
    statement.setSql(QStringLiteral("select * from USUARIO_MODULO where USUARIOID = :USUARIOID order by MODULOID"));
    statement.setParam(QStringLiteral("USUARIOID"), userId);
    QStringList modules;
    for (statement.execQuery(); !statement.eof(); statement.next()) {
        const QString module = statement.value(QStringLiteral("MODULOID")).toString();
        // Compared as text, so leaveOut has to hold plain decimals: "3" leaves out module 3, "03"
        // does not.
        if (!leaveOut.contains(module))
            modules << module;
    }
    statement.close();
    return modules;
}

// The login name comes as an argument because the lookup does not keep it. Calling this for a user
// that was not found would set UsuarioID to 0.
void LoginUser::fillGlobals(TCmSQLGlobals &globals, const QString &name, int moduleId, const QStringList &modules) const
{
    globals.Usuario = name;
    globals.UsuarioID = id;
    globals.FirstName = firstName;
    globals.LastName = lastName;
    globals.IsSupervisor = supervisor;
    globals.Modulo = moduleName;
    globals.ModuloID = moduleId;
    globals.UserModules = modules;
}

} // namespace orv
