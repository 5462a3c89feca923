#pragma once

#include "platform/rtl/Exception.h"

// The script runner's failure: where it failed (ErrorKind), the engine's or the runner's
// message, and the statement, file, database or dialect concerned.
class EISQLException : public orv::Exception
{
public:
    enum Kind {
        ekSetup = 0, ekDialect = 1, ekInput = 2, ekParse = 3, ekCreate = 4, ekConnect = 5,
        ekPrepare = 6, ekCommit = 7, ekRollback = 8, ekDDL = 9, ekDML = 10, ekSelect = 11, ekFinish = 12
    };
    static constexpr int CodeInputFile = 61;
    static constexpr int CodeOther = 48;

    EISQLException(int errorKind, const QString &message, const QString &errorData = QString(),
                   int errorCode = CodeOther);

    const QString &Message() const { return message(); }
    int ErrorCode() const { return m_errorCode; }
    int ErrorKind() const { return m_errorKind; }
    const QString &ErrorData() const { return m_errorData; }

private:
    int m_errorCode;
    int m_errorKind;
    QString m_errorData;
};
