#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

// A database error, kept in memory for the whole run and written to Log/DBA once.
struct TLogErrorDataBase
{
    int SQLCode = 0;
    QString Message;
    QDateTime DateTime;
    QString ServerName;
    QString ComputerName;
    QString Forms;
    bool Written = false;
};
