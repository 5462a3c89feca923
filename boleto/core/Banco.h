#pragma once

#include <QtCore/QString>

// The bank of an account: a three-digit code (or empty) with its check digit and the name
// its bank module gives. A value, not the base of the bank modules.
class TgbBanco
{
public:
    const QString &Codigo() const { return m_codigo; }
    // Stored as three digits; "000" (and so an empty or zero code) is stored empty.
    void setCodigo(const QString &value);

    QString Digito() const;
    // Fails when the code has no registered module, or the module has no name.
    QString Nome() const;

    void Copiar(const TgbBanco &source) { setCodigo(source.Codigo()); }

    bool operator==(const TgbBanco &) const = default;

private:
    QString m_codigo;
};
