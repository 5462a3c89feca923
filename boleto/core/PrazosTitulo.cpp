/*
 * Counts days with the due date as the second argument in both cases, passing each field's name
 * along for the error messages.
 */
#include "boleto/core/PrazosTitulo.h"

#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::cnab {

int diasAteProtesto(const TgbTitulo &t)
{
    return DiasEntreDatas(t.DataProtesto, "DataProtesto", t.DataVencimento, "DataVencimento");
}

int diasAteBaixa(const TgbTitulo &t)
{
    return DiasEntreDatas(t.DataBaixa, "DataBaixa", t.DataVencimento, "DataVencimento");
}

} // namespace orv::cnab
