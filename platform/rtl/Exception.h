#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <exception>

namespace orv {

// The base of every exception the system raises: a message for the user, kept as text.
// Exception classes that the rules name (EOrvException, EOrvConfig, ...) and the runtime and
// platform errors (conversion, registry) derive from it, so one handler catches them all.
class Exception : public std::exception
{
public:
    explicit Exception(QString message);

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// The text of any exception for a message or a log line: ours as written, another's from
// its what() (UTF-8).
QString errorText(const std::exception &error);

} // namespace orv
