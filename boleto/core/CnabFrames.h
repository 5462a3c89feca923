#pragma once

#include "boleto/core/BancoModulo.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabTextCache.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/ErroConversao.h"
#include "boleto/core/LoteCobranca.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <optional>
#include <type_traits>

// The frames every bank's readers and writers share; the bank modules fill in the records.
namespace orv::cnab {

// Whether the title's payee bank, as its three digits, is codigo.
bool doBanco(const TgbTitulo &titulo, QStringView codigo);

// A title of another bank stops a remittance writer.
void verificarBanco(const TgbTitulo &titulo, const QString &codigo, const QString &nome);

// The same in the CNAB240 writers, whose message names the title's nosso número.
void verificarBanco240(const TgbTitulo &titulo, const QString &codigo, const QString &nome);

// How a bank's LerRetorno / LerRemessa dispatches on the first line's length (240 or 400;
// any other length sets laInvalido and fails with "Tamanho de registro inválido: %d").
struct Entrada
{
    QStringView vazio = kRetornoVazio;
    int minimoLinhas = 1;                    // fewer lines fail with `vazio`
    TgbBancoModulo::ReadOperation cnab240 = nullptr;
    TgbBancoModulo::ReadOperation cnab400 = nullptr;
    // A layout without a reader: the layout is set and the call answers `semLeitor`, unless
    // the bank refuses it, with its message (%1 the bank's name), leaving the layout as it was.
    bool semLeitor = true;
    QStringView recusa240 = {};
    QStringView recusa400 = {};
    QString nomeBanco = {};
    // A bank whose files are all CNAB400 takes a 240-character first line as any other
    // length: laInvalido and "Tamanho de registro inválido: 240".
    bool invalido240 = false;
};

// `linhas` are the lines the bank's reader was given, their end already dropped: the reader of
// their length gets them as they are (OperacaoLeitura::lerRegistros).
bool lerPorTamanho(TgbLoteCobranca &lote, const QStringList &linhas, const Entrada &entrada);

// The entry of a bank that reads CNAB400 only: a CNAB240 file is refused with its name.
inline Entrada somente400(TgbBancoModulo::ReadOperation cnab400, const QString &nomeBanco)
{
    return {.cnab400 = cnab400, .recusa240 = kRetorno240Indisponivel, .nomeBanco = nomeBanco};
}

// The layout test of a bank that writes CNAB400 only: a CNAB240 batch fails with the bank's
// name, any other layout but CNAB400 as no layout at all.
void exigirRemessa400(const TgbLoteCobranca &lote, const QString &nomeBanco);

// The first steps of a per-layout reader: clear, fail on an empty file (or one of fewer
// lines than the bank needs), check the first line's length and set the layout.
void iniciarLeitura(TgbLoteCobranca &lote, const QStringList &linhas, QStringView vazio, int tamanho,
                    int minimoLinhas = 1);
// The same for a bank that reads its one layout whatever the length and sets no layout.
void iniciarLeituraLivre(TgbLoteCobranca &lote, const QStringList &linhas, QStringView vazio);

// The header tests of a CNAB400 file: its first line begins with `marca` ("02RETORNO01COBRANCA"),
// else it fails with the file's name and `naoArquivo`; positions 77-79 hold the bank's code.
void verificarCabecalho400(const TgbLoteCobranca &lote, const CnabLine &header, QStringView marca,
                           QStringView naoArquivo, QStringView codigo, const QString &nomeBanco);

// Before a reader trusts a file: the last line is the trailer (its record type at
// `posicaoTipo`), and every line is as long as the first. A file that lost its last lines,
// or a line cut short, fails instead of reading as fewer titles or titles without values.
void verificarLinhas(const QStringList &linhas, int posicaoTipo, QChar tipoTrailer);

// A CNAB400 file numbers its records at 395-400, so the trailer's number is the count of the
// file's lines: a file that lost a line from within fails instead of reading as fewer titles.
// A trailer without a number there (blanks or zeros) is not checked.
void verificarNumeroRegistros400(const QStringList &linhas);

// A count or sum a trailer carries at de-ate; nothing where the bank left it blank or zero (or
// put no number there), which the readers take as a figure not to check.
std::optional<std::int64_t> numeroTrailer(const CnabLine &trailer, int de, int ate);

// A failure to convert a field of line `numero` (from 1), named with the field's positions.
[[noreturn]] void falharCampo(qsizetype numero, const CnabLine::Faixa &campo, const ErroConversao &erro);

// Reads the fields of line `i` (from 0) through `ler(line)`: a field that holds no number or
// date where it should fails with the line's number and the field's positions.
template <class Read>
decltype(auto) lerLinha(const QStringList &linhas, qsizetype i, CnabTextCache *textos, Read ler)
{
    CnabLine::Faixa campo{0, 0};
    const CnabLine linha(linhas[i], textos, &campo);
    try {
        return ler(linha);
    } catch (const ErroConversao &e) {
        falharCampo(i + 1, campo, e);
    }
}

// Fills a new title in place at the end of the batch: the title AdicionarCopiaTitulo would
// add, without a working copy to move. A read that fails leaves the batch as it was; a read
// that answers false (a bank's rule that skips the title) drops it.
template <class Read>
void lerTitulo(TgbLoteCobranca &lote, Read ler)
{
    TgbTitulo &titulo = lote.Titulos.emplaceBack();
    try {
        if constexpr (std::is_same_v<std::invoke_result_t<Read, TgbTitulo &>, bool>) {
            if (!ler(titulo)) {
                lote.Titulos.removeLast();
                return;
            }
        } else {
            ler(titulo);
        }
    } catch (...) {
        lote.Titulos.removeLast();
        throw;
    }
    titulo.limparParaCopia();
}

// The detail lines of a CNAB400 file: every line from the second to the last but one (the
// trailer is never read). Each line `aceita` takes fills a new title of the batch through
// `ler(line, index, title)`, which may answer false to drop it. The file is checked first:
// its trailer, its lines' lengths and, unless the bank numbers its records otherwise, the
// trailer's record number.
template <class Accept, class Read>
void lerDetalhes(TgbLoteCobranca &lote, const QStringList &linhas, Accept aceita, Read ler, bool numeroRegistro = true)
{
    verificarLinhas(linhas, 1, u'9');
    if (numeroRegistro)
        verificarNumeroRegistros400(linhas);
    CnabTextCache textos;
    for (qsizetype i = 1; i < linhas.size() - 1; ++i)
        lerLinha(linhas, i, &textos, [&](const CnabLine &linha) {
            if (aceita(linha))
                lerTitulo(lote, [&](TgbTitulo &titulo) { return ler(linha, i, titulo); });
        });
}

// The header tests of a CNAB240 return, in the order the banks make them: the file code
// (143) "2", the bank's code (1-3), a file header (8 "0"), a batch header "T01" (9-11);
// then the file is checked for its trailer, cut lines and the counts its trailers carry
// (verificarContagens240).
void verificarRetorno240(const TgbLoteCobranca &lote, const QStringList &linhas, QStringView codigo,
                         const QString &nomeBanco);

// The counts of a CNAB240 file against its lines: each batch trailer's (record type "5")
// lines of the batch at 18-23 (or its details alone, as some banks count), the file
// trailer's batches at 18-23 and lines at 24-29. A count the bank left blank or zero is not
// checked.
void verificarContagens240(const QStringList &linhas);

// The groups of a CNAB240 return: from the third line to the batch and file trailers, a
// group is the segments whose letters (position 14) follow in the order of `letras`
// ("TUY": a T, then a U, then a Y, each optional); `ler(letter, line, title)` reads each into
// the group's title. A line of another letter carries nothing a reader uses and is passed.
template <class Read>
void lerGrupos240(TgbLoteCobranca &lote, const QStringList &linhas, QStringView letras, Read ler)
{
    const qsizetype fim = linhas.size() - 2;
    CnabTextCache textos;
    qsizetype i = 2;
    const auto letra = [&] { return CnabLine(linhas[i]).at(14); };
    while (i < fim) {
        if (!letras.contains(letra())) {
            ++i;
            continue;
        }
        lerTitulo(lote, [&](TgbTitulo &t) {
            for (QChar esperada : letras)
                if (i < fim && letra() == esperada)
                    lerLinha(linhas, i++, &textos, [&](const CnabLine &l) { ler(esperada, l, t); });
        });
    }
}

// A file's total of the titles' amounts: each amount as its detail writes it, in whole cents
// (toCents), added; given as an amount for a Cents field. The amounts' own sum, rounded once,
// would disagree with the details it totals.
Int128 somaValores(const QList<TgbTitulo> &titulos);

// The context of the simplest writers' records: the title a line is written from (a bank rule
// a field asks for may rewrite it), the batch, and the line's number.
struct LinhaSimples
{
    TgbTitulo &t;
    const TgbLoteCobranca &lote;
    int numero;
};

// What a bank checks or settles in a title of its own before its detail is written.
struct SemPreparo
{
    void operator()(TgbTitulo &) const {}
};

// The simplest remittance, many banks': a header from the first title, one detail per title
// of the bank, a trailer, each numbered by its line. Ctx is built from {title, batch, number}
// (LinhaSimples, or a bank's own context of the same first members). `preparar(title)` runs
// after the bank test, before the title's detail.
template <class Ctx, class Record, class Preparar = SemPreparo>
bool gerarRemessaSimples(TgbLoteCobranca &lote, QStringList &remessa, const Record &header, const Record &detalhe,
                         const Record &trailer, const QString &codigo, const QString &nome, Preparar preparar = {})
{
    remessa.clear();
    TgbTitulo &primeiro = ObterTitulo(lote.Titulos, 0);
    remessa.reserve(lote.Titulos.size() + 2);
    remessa.append(header.write(Ctx{primeiro, lote, 1}));
    typename Record::PayeeLine doCedente;
    for (TgbTitulo &t : lote.Titulos) {
        verificarBanco(t, codigo, nome);
        preparar(t);
        remessa.append(detalhe.write(Ctx{t, lote, static_cast<int>(remessa.size() + 1)}, &t.Cedente(), doCedente));
    }
    remessa.append(trailer.write(Ctx{primeiro, lote, static_cast<int>(remessa.size() + 1)}));
    return true;
}

// The same for a bank that writes CNAB400 only (exigirRemessa400 first).
template <class Ctx, class Record, class Preparar = SemPreparo>
bool gerarRemessaSimples400(TgbLoteCobranca &lote, QStringList &remessa, const Record &header, const Record &detalhe,
                            const Record &trailer, const QString &codigo, const QString &nome, Preparar preparar = {})
{
    exigirRemessa400(lote, nome);
    return gerarRemessaSimples<Ctx>(lote, remessa, header, detalhe, trailer, codigo, nome, preparar);
}

[[noreturn]] void falhar(const QString &mensagem);
[[noreturn]] inline void falhar(QStringView mensagem) { falhar(mensagem.toString()); }

} // namespace orv::cnab
