#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace orv {

// The database administrator that creates databases and backs them up, as connection.ini
// gives it (ADMIN_USER and ADMIN_PASSWORD of [CONNECTION]).
struct AdministratorLogin
{
    QString user;
    QString password;

    static AdministratorLogin FromConfig();

    // The lines of a connection or a service: "user_name=..." and "password=...".
    QStringList connectParams() const;
    // The rest of a CREATE DATABASE statement: USER "...", PASSWORD "..." and the page size.
    QStringList createParams(int pageSize) const;
};

} // namespace orv
