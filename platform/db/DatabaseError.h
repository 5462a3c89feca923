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

[[noreturn]] void databaseError(const QString &message);

} // namespace orv
