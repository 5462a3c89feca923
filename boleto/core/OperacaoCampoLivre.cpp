/*
 * Runs a bank's free-field rule through the base operation and lets the result out only if
 * soDigitos accepts it; otherwise a BoletoError quotes the value.
 */
#include "boleto/core/OperacaoCampoLivre.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/BoletoError.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/FieldFormatter.h"

namespace {

QString exigirDigitos(QString campoLivre)
{
    if (!orv::soDigitos(campoLivre)) [[unlikely]]
        throw orv::BoletoError(orv::cnab::kCampoLivreSoDigitos.toString().arg(campoLivre));
    return campoLivre;
}

} // namespace

QString OperacaoCampoLivre::operator()(TgbTitulo &titulo) const
{
    return exigirDigitos(OperacaoTitulo::operator()(titulo));
}

QString OperacaoCampoLivre::operator()(const TgbTitulo &titulo) const
{
    // A rule that changes the title works on a copy here.
    return exigirDigitos(OperacaoTitulo::operator()(titulo));
}
