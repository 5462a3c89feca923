/*
 * Drops the file's end before the stored reader sees the lines.
 */
#include "boleto/core/OperacaoLeitura.h"

#include "boleto/core/FimDeArquivo.h"

bool OperacaoLeitura::operator()(TgbLoteCobranca &lote, const QStringList &linhas) const
{
    return m_funcao(lote, semFimDeArquivo(linhas));
}
