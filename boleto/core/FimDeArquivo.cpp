/*
 * Trims a file's lines from the end only. Empty lines go first, then one Ctrl-Z, and if it stood
 * alone, the empty lines before it too.
 */
#include "boleto/core/FimDeArquivo.h"

namespace {

constexpr QChar kFimDeArquivo = QChar(0x1A);

qsizetype semVazias(const QStringList &linhas, qsizetype n)
{
    while (n > 0 && linhas[n - 1].isEmpty())
        --n;
    return n;
}

} // namespace

QStringList semFimDeArquivo(const QStringList &linhas)
{
    qsizetype n = semVazias(linhas, linhas.size());
    bool colado = false;   // right after the last record
    if (n > 0 && linhas[n - 1].endsWith(kFimDeArquivo)) {
        if (linhas[n - 1].size() == 1)
            n = semVazias(linhas, n - 1);
        else
            colado = true;
    }
    if (n == linhas.size() && !colado)
        return linhas;
    QStringList registros = linhas.first(n);
    if (colado) {
        QString &ultima = registros.last();
        ultima.chop(1);
        // "ABC\r" followed by Ctrl-Z becomes "ABC": the mark must go first to bring the carriage
        // return to the end.
        if (ultima.endsWith(u'\r'))   // a line break cut short before it
            ultima.chop(1);
    }
    return registros;
}
