#pragma once

#include <QtCore/QString>

// An address. Estado holds at most 2 characters; CEP keeps its 8 digits.
class TgbEndereco
{
public:
    QString Rua;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    QString EMail;

    const QString &Estado() const { return m_estado; }
    void setEstado(const QString &value);

    const QString &CEP() const { return m_cep; }
    // A CEP typed with its hyphen ("12345-678") keeps its digits instead of losing the last one.
    void setCEP(const QString &value);

    void Copiar(const TgbEndereco &source) { *this = source; }

    bool operator==(const TgbEndereco &) const = default;

private:
    QString m_estado;
    QString m_cep;
};
