#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <exception>

namespace orv {

// A text that is no valid number or date, or a format that does not fit its arguments
// (the conversion error of the Delphi runtime, with its English messages).
class ConvertError : public std::exception
{
public:
    explicit ConvertError(const QString &message)
        : m_message(message), m_utf8(message.toUtf8()) {}

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace orv
