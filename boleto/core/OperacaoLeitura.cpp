#include "boleto/core/OperacaoLeitura.h"

namespace {

constexpr QChar kFimDeArquivo = QChar(0x1A);

// How many lines hold records, and whether the last of them ends with a Ctrl-Z.
struct Registros
{
    qsizetype linhas;
    bool fimColado;
};

qsizetype semVazias(const QStringList &linhas, qsizetype n)
{
    while (n > 0 && linhas[n - 1].isEmpty())
        --n;
    return n;
}

Registros registros(const QStringList &linhas)
{
    qsizetype n = semVazias(linhas, linhas.size());
    if (n == 0 || !linhas[n - 1].endsWith(kFimDeArquivo))
        return {n, false};
    // The Ctrl-Z alone on its line, or glued to the last record.
    if (linhas[n - 1].size() == 1)
        return {semVazias(linhas, n - 1), false};
    return {n, true};
}

} // namespace

bool OperacaoLeitura::operator()(TgbLoteCobranca &lote, const QStringList &linhas) const
{
    // Nearly every file ends at its last record: then the caller's own lines, without a copy.
    const Registros r = registros(linhas);
    if (r.linhas == linhas.size() && !r.fimColado)
        return m_funcao(lote, linhas);
    QStringList semFim = linhas.first(r.linhas);
    if (r.fimColado)
        semFim.last().chop(1);
    return m_funcao(lote, semFim);
}
