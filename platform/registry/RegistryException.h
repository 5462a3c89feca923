#pragma once

#include <QtCore/QString>

#include <stdexcept>

namespace orv {

// Raised where the Windows registry class raises its own exception: a value of the wrong
// type, a value that does not exist where one is required, a write that cannot be made.
class RegistryException : public std::runtime_error
{
public:
    explicit RegistryException(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace orv
