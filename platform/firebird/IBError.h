#pragma once

#include "platform/db/DatabaseError.h"

#include <QtCore/QList>

namespace orv {

class IBDatabase;

// Every failure the database reports: the SQL code, the engine's error code (the first
// code of the status vector) and the engine's message lines joined by line feeds.
class IBError : public EDatabaseError
{
public:
    IBError(int sqlCode, long ibErrorCode, const QString &message, const QList<long> &codes = {});

    int sqlCode() const { return m_sqlCode; }
    long ibErrorCode() const { return m_ibErrorCode; }
    // Another transaction holds the row (uncommitted, or committed after this one began to
    // read it): nothing was written, and the statement's work is undone.
    bool isConflict() const;
    // Another attachment uses the object a change of the schema drops (a table a window of
    // another program has open): nothing was changed. No row conflict.
    bool isObjectInUse() const;
    // That object as the engine's status names it ("TABLE \"CLIENTE\""); empty when unnamed.
    QString objectInUse() const { return m_objectInUse; }
    // The engine failed an internal check: it is lost for this program, whose message says
    // so and asks for the program to be started again.
    bool isBugCheck() const;
    // The link to the server is gone; the attachment was dropped with it.
    bool isConnectionLost() const;
    // Nobody answered at the server's address: the connection was refused, timed out, or
    // broke before the server said anything.
    bool isNoAnswer() const;
    // The file is open in another engine that keeps its locks apart (another lock folder's
    // server).
    bool isOpenInAnotherEngine() const;
    // The server would not encrypt the line, which the client requires.
    bool isUnencryptedLine() const;

    // Raises the error described by a status vector when it holds one; the error is traced
    // on the database it belongs to, when given. A lost link drops that database's
    // attachment, so that its next transaction attaches again.
    static void check(const long *status, const IBDatabase *database = nullptr);
    // The error a status vector holding one describes, not raised.
    static IBError fromStatus(const long *status);
    // The attachment was ended on purpose (an administrator, a database shutdown).
    bool isEndedOnPurpose() const;
    // The same error told in the user's words.
    IBError retold(const QString &message) const;
    // Raises an error of this layer itself (no engine code).
    [[noreturn]] static void raise(const QString &message);

private:
    bool hasCode(std::initializer_list<long> wanted) const;

    int m_sqlCode;
    long m_ibErrorCode;
    QList<long> m_codes;       // every engine code of the status vector
    QString m_objectInUse;
};

} // namespace orv
