#pragma once

#include "boleto/core/CnabRecord.h"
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

} // namespace orv::comum
