#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

// An application error, kept in memory for the whole run and written to Log/EXCEPTION once.
struct TLogError
{
    QString Message;
    QDateTime DateTime;
    QString ComputerName;
    QString Forms;
    bool Written = false;
};
