/*
 * Copies, compares and clears a person's data without making the block of rare members needlessly.
 * Copiar handles the account and the guarantor, the other methods the contacts, all in that one
 * block.
 */
#include "boleto/core/Pessoa.h"

void TgbPessoa::Copiar(const TgbPessoa &source)
{
    TipoInscricao = source.TipoInscricao;
    NumeroCPFCGC = source.NumeroCPFCGC;
    Nome = source.Nome;
    Endereco.Copiar(source.Endereco);
    // With no block on either side both hold defaults, and edit() would only allocate. If only the
    // source lacks one, the copy goes on, so that its defaults replace the old values here.
    if (!m_extras.made() && !source.m_extras.made())
        return;
    Extras &e = m_extras.edit();
    const Extras &s = source.m_extras.get();
    e.ContaBancaria.Copiar(s.ContaBancaria);
    e.AvalistaTipoInscricao = s.AvalistaTipoInscricao;
    e.AvalistaNumeroCPFCGC = s.AvalistaNumeroCPFCGC;
    e.AvalistaNome = s.AvalistaNome;
}

bool TgbPessoa::temContatos() const
{
    // Asked of every title a reader fills, nearly all without the block.
    if (!m_extras.made())
        return false;
    const Extras &e = m_extras.get();
    return !(e.NumeroCCM.isEmpty() && e.Responsavel.isEmpty() && e.Tel.isEmpty() && e.Fax.isEmpty()
             && e.Site.isEmpty() && e.Email.isEmpty());
}

bool TgbPessoa::mesmosContatos(const TgbPessoa &other) const
{
    // A block never made reads as empty texts, so it matches one whose contacts are empty.
    const Extras &a = m_extras.get();
    const Extras &b = other.m_extras.get();
    return a.NumeroCCM == b.NumeroCCM && a.Responsavel == b.Responsavel && a.Tel == b.Tel && a.Fax == b.Fax
           && a.Site == b.Site && a.Email == b.Email;
}

void TgbPessoa::limparContatos()
{
    if (!temContatos())
        return;
    // The block itself stays, because it also holds the account and the guarantor.
    Extras &e = m_extras.edit();
    e.NumeroCCM.clear();
    e.Responsavel.clear();
    e.Tel.clear();
    e.Fax.clear();
    e.Site.clear();
    e.Email.clear();
}
