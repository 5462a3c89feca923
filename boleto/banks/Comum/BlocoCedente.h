#pragma once

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/Titulo.h"

namespace orv::comum {

// A run of a line's places that only the payee fills (its inscription, agency, account, code),
// written by a record of its own once for the titles that share the payee: a batch's titles
// mostly do. The line takes it as one stored field. A title with a payee of its own, even an
// equal one, has it written again.
template <class Ctx>
class BlocoCedente
{
public:
    explicit BlocoCedente(const Record<Ctx> &record) : m_record(record) {}

    // The block for the context's title. A record that fails keeps nothing, and fails again
    // on the next title of the same payee.
    QStringView de(const Ctx &c)
    {
        const TgbCedente *cedente = &c.t.Cedente();
        if (cedente != m_cedente) {
            m_texto = m_record.write(c);
            m_cedente = cedente;
        }
        return m_texto;
    }

private:
    const Record<Ctx> &m_record;
    const TgbCedente *m_cedente = nullptr;
    QString m_texto;
};

// cnab::gerarRemessaSimples for a detail that takes the payee's places from a block written by
// `cedente`: Ctx is built from {title, batch, number} and has a view `cedente` for them.
template <class Ctx, class Preparar = cnab::SemPreparo>
bool gerarRemessaComCedente(TgbLoteCobranca &lote, QStringList &remessa, const Record<Ctx> &header,
                            const Record<Ctx> &detalhe, const Record<Ctx> &cedente, const Record<Ctx> &trailer,
                            const QString &codigo, const QString &nome, Preparar preparar = {})
{
    remessa.clear();
    TgbTitulo &primeiro = ObterTitulo(lote.Titulos, 0);
    remessa.reserve(lote.Titulos.size() + 2);
    remessa.append(header.write(Ctx{primeiro, lote, 1}));
    BlocoCedente<Ctx> bloco(cedente);
    for (TgbTitulo &t : lote.Titulos) {
        cnab::verificarBanco(t, codigo, nome);
        preparar(t);
        Ctx c{t, lote, static_cast<int>(remessa.size() + 1)};
        c.cedente = bloco.de(c);
        remessa.append(detalhe.write(c));
    }
    remessa.append(trailer.write(Ctx{primeiro, lote, static_cast<int>(remessa.size() + 1)}));
    return true;
}

} // namespace orv::comum
