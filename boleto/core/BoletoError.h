#pragma once

#include <QtCore/QString>

#include <exception>

namespace orv {

// Every failure of the boleto library: a Portuguese message for the user (or the
// platform-style conversion text where a field does not hold what it should).
class BoletoError : public std::exception
{
public:
    explicit BoletoError(QString message);

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace orv
