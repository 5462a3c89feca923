/*
 * Gives the banks without CNAB files their common failure and, for two of them, the printed texts.
 */
#include "boleto/banks/SemArquivos/BancosSemArquivos.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::semarquivos {

void indisponivel(QStringView mensagem, const QString &codigo, const QString &nome)
{
    // Both markers are filled in one call, so a "%" inside the code or name is not taken for a
    // marker.
    cnab::falhar(mensagem.toString().arg(codigo, nome));
}

void formatarAgenciaCedente(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero,
                            QString &carteira)
{
    agenciaCodigoCedente = right0(t.Cedente().ContaBancaria().CodigoAgencia, 4) + u'.' + right0(t.Cedente().CodigoCedente, 11)
                           + u'.' + t.Cedente().DigitoCodigoCedente;
    // The title supplies the digit, so the printed one follows its bank's rule.
    nossoNumero = right0(t.NossoNumero, 10) + u'.' + t.CalcularDigitoNossoNumero();
    carteira = left(t.Carteira, 2);
}

} // namespace orv::semarquivos
