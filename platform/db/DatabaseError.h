#pragma once

#include <QtCore/QString>

#include <stdexcept>

namespace orv {

// Failures of datasets and of the database below them.
class EDatabaseError : public std::runtime_error
{
public:
    explicit EDatabaseError(const QString &message);
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The silent abort: an operation refused on purpose (a handler said no). Error handlers pass
// over it without a message.
class EAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] void silentAbort();
[[noreturn]] void databaseError(const QString &message);

} // namespace orv
