#pragma once

#include "boleto/core/CobrancaTypes.h"
#include "boleto/core/ContaBancaria.h"
#include "boleto/core/Endereco.h"
#include "boleto/core/LazyBlock.h"

// A person or company: payer of a title, or the base of the payee. The members the files of
// most banks use are fields; the contact fields, the bank account and the guarantor, which a
// payer read from a file never carries, are made on first use (a getter of one never set
// reads it empty).
class TgbPessoa
{
public:
    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC;
    QString Nome;
    TgbEndereco Endereco;

    const TgbContaBancaria &ContaBancaria() const { return m_extras.get().ContaBancaria; }
    TgbContaBancaria &editarContaBancaria() { return m_extras.edit().ContaBancaria; }

    // The guarantor.
    TTipoInscricao AvalistaTipoInscricao() const { return m_extras.get().AvalistaTipoInscricao; }
    void setAvalistaTipoInscricao(TTipoInscricao value) { m_extras.set(&Extras::AvalistaTipoInscricao, value); }
    const QString &AvalistaNumeroCPFCGC() const { return m_extras.get().AvalistaNumeroCPFCGC; }
    void setAvalistaNumeroCPFCGC(const QString &value) { m_extras.set(&Extras::AvalistaNumeroCPFCGC, value); }
    const QString &AvalistaNome() const { return m_extras.get().AvalistaNome; }
    void setAvalistaNome(const QString &value) { m_extras.set(&Extras::AvalistaNome, value); }

    const QString &NumeroCCM() const { return m_extras.get().NumeroCCM; }
    void setNumeroCCM(const QString &value) { m_extras.set(&Extras::NumeroCCM, value); }
    const QString &Responsavel() const { return m_extras.get().Responsavel; }
    void setResponsavel(const QString &value) { m_extras.set(&Extras::Responsavel, value); }
    const QString &Tel() const { return m_extras.get().Tel; }
    void setTel(const QString &value) { m_extras.set(&Extras::Tel, value); }
    const QString &Fax() const { return m_extras.get().Fax; }
    void setFax(const QString &value) { m_extras.set(&Extras::Fax, value); }
    const QString &Site() const { return m_extras.get().Site; }
    void setSite(const QString &value) { m_extras.set(&Extras::Site, value); }
    const QString &Email() const { return m_extras.get().Email; }
    void setEmail(const QString &value) { m_extras.set(&Extras::Email, value); }

    // Copies what the bank modules use; the contact fields stay as they are.
    void Copiar(const TgbPessoa &source);

    // The contact fields, which Copiar leaves alone.
    bool temContatos() const;
    bool mesmosContatos(const TgbPessoa &other) const;
    void limparContatos();

    bool operator==(const TgbPessoa &) const = default;

private:
    struct Extras
    {
        QString NumeroCCM;
        QString Responsavel;
        QString Tel;
        QString Fax;
        QString Site;
        QString Email;
        TgbContaBancaria ContaBancaria;
        TTipoInscricao AvalistaTipoInscricao = tiPessoaFisica;
        QString AvalistaNumeroCPFCGC;
        QString AvalistaNome;

        bool operator==(const Extras &) const = default;
    };

    orv::LazyBlock<Extras> m_extras;
};
