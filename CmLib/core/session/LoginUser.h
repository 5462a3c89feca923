#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TCmSQLGlobals;

namespace orv {

class IBSQL;

// A user as the login looks it up: found only when the user holds the program's module and
// the user's supervisor holds it too (or the supervisor is user 1). The name is compared as
// given, without case folding or trimming. A lookup that finds nobody has the id 0.
struct LoginUser
{
    int id = 0;                 // USUARIO.ID
    QString firstName;          // PRIMEIRO_NOME
    QString lastName;           // ULTIMO_NOME
    QString password;           // SENHA: the digest, 32 upper-case hexadecimal digits, or empty
    bool supervisor = false;    // SUPERVISOR "T"
    bool deactivated = false;   // DESATIVADO "T"
    QString moduleName;         // MODULO of the module logged into

    bool found() const { return id > 0; }
    // A user who has yet to choose a password.
    bool withoutPassword() const { return password.trimmed().isEmpty(); }

    // The lookup of a name on a statement (its transaction must be active); the statement is
    // left closed.
    static LoginUser lookUp(orv::IBSQL &statement, const QString &name, int moduleId);
    static QString lookUpSql(int moduleId);
    // The user's modules, ascending, as decimal texts (a module listed in leaveOut is not).
    static QStringList modules(orv::IBSQL &statement, int userId, const QStringList &leaveOut = {});

    // The session's user: the login name, this user and the module logged into. The modules
    // are given apart (the two ways of logging in list them differently).
    void fillGlobals(TCmSQLGlobals &globals, const QString &name, int moduleId, const QStringList &modules) const;
};

} // namespace orv
