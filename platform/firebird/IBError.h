#pragma once

#include "DatabaseError.h"

namespace orv {

class IBDatabase;

// Every failure the database reports: the SQL code, the engine's error code (the first
// code of the status vector) and the engine's message lines joined by line feeds.
class IBError : public EDatabaseError
{
public:
    IBError(int sqlCode, long ibErrorCode, const QString &message);

    int sqlCode() const { return m_sqlCode; }
    long ibErrorCode() const { return m_ibErrorCode; }

    // Raises the error described by a status vector when it holds one; the error is traced
    // on the database it belongs to, when given.
    static void check(const long *status, const IBDatabase *database = nullptr);
    // Raises an error of this layer itself (no engine code).
    [[noreturn]] static void raise(const QString &message);

private:
    int m_sqlCode;
    long m_ibErrorCode;
};

} // namespace orv
