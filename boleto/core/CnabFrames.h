#pragma once

#include "BancoModulo.h"
#include "CnabLine.h"
#include "CnabTextCache.h"
#include "LoteCobranca.h"

#include <QtCore/QStringList>

// The frames every bank's readers and writers share; the bank modules fill in the records.
namespace orv::cnab {

// The entry of LerRetorno / LerRemessa: clears the titles, fails on an empty file, and
// runs the reader of the first line's length (240 or 400); any other length fails.
// A reader left empty means the bank reads nothing of that layout.
bool lerPorTamanho(TgbLoteCobranca &lote, const QStringList &linhas, QStringView vazio,
                   TgbBancoModulo::ReadOperation ler240, TgbBancoModulo::ReadOperation ler400);

// The first steps of a per-layout reader: clear, fail on an empty file, check the first
// line's length and set the layout.
void iniciarLeitura(TgbLoteCobranca &lote, const QStringList &linhas, QStringView vazio, int tamanho);

// Fills a new title in place at the end of the batch: the title AdicionarCopiaTitulo would
// add, without a working copy to move. A read that fails leaves the batch as it was.
template <class Read>
void lerTitulo(TgbLoteCobranca &lote, Read ler)
{
    TgbTitulo &titulo = lote.Titulos.emplaceBack();
    try {
        ler(titulo);
    } catch (...) {
        lote.Titulos.removeLast();
        throw;
    }
    titulo.limparParaCopia();
}

// Before a reader trusts a file: the last line is the trailer (its record type at
// `posicaoTipo`), and every line is as long as the first. A file that lost its last lines,
// or a line cut short, fails instead of reading as fewer titles or titles without values.
void verificarLinhas(const QStringList &linhas, int posicaoTipo, QChar tipoTrailer);

// The detail lines: every line from the second to the last but one (the trailer is never
// read). Each line `aceita` takes fills a new title of the batch through
// `ler(line, index, title)`.
template <class Accept, class Read>
void lerDetalhes(TgbLoteCobranca &lote, const QStringList &linhas, Accept aceita, Read ler)
{
    verificarLinhas(linhas, 1, u'9');
    CnabTextCache textos;
    for (qsizetype i = 1; i < linhas.size() - 1; ++i) {
        const CnabLine linha(linhas[i], &textos);
        if (aceita(linha))
            lerTitulo(lote, [&](TgbTitulo &titulo) { ler(linha, i, titulo); });
    }
}

// Whether the title's payee bank, as its three digits, is codigo.
bool doBanco(const TgbTitulo &titulo, QStringView codigo);

// A title of another bank stops a remittance writer.
void verificarBanco(const TgbTitulo &titulo, const QString &codigo, const QString &nome);

[[noreturn]] void falhar(const QString &mensagem);
[[noreturn]] inline void falhar(QStringView mensagem) { falhar(mensagem.toString()); }

} // namespace orv::cnab
