#pragma once

#include "platform/firebird/IBSQL.h"

#include <QtCore/QVariantList>

// The system's SQL statement: the engine's statement plus a stored-procedure call by name.
class TCmIBSQL : public orv::IBSQL
{
    Q_OBJECT

public:
    explicit TCmIBSQL(QObject *owner = nullptr);

    // "Execute Procedure <Name>" with every argument written as a quoted text (quotes inside
    // doubled). At least one argument.
    void ExecProc(const QString &name, const QVariantList &args);
    // Close, set the text, prepare, execute.
    void ExecText(const QString &text);

    // The statement text ExecProc runs.
    static QString ExecProcText(const QString &name, const QVariantList &args);
};
