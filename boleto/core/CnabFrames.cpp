/*
 * Checks that bank readers and writers run around their own records. A reader first clears the
 * batch and settles the layout from the length of the first line; then the header, line lengths,
 * trailer and trailer counts are tested against the lines themselves. A writer tests the batch
 * layout and the payee bank of a title. Nothing here returns an error code: a failed test ends in
 * falhar, so code after a test may rely on it having held.
 */
#include "boleto/core/CnabFrames.h"

#include "boleto/core/BoletoError.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/LoteCobranca.h"

#include <algorithm>

namespace orv::cnab {

void falhar(const QString &mensagem)
{
    throw BoletoError(mensagem);
}

namespace {

// Empties the batch before testing, so a file refused here leaves no titles of an earlier read
// behind.
void exigirLinhas(TgbLoteCobranca &lote, const QStringList &linhas, QStringView vazio, int minimoLinhas)
{
    lote.Titulos.clear();
    // At least one line is demanded even when the caller's minimum is 0 or less, because the
    // callers go on to linhas.first(), which needs a non-empty list.
    if (linhas.size() < std::max(1, minimoLinhas))
        falhar(vazio);
}

} // namespace

bool lerPorTamanho(TgbLoteCobranca &lote, const QStringList &linhas, const Entrada &entrada)
{
    exigirLinhas(lote, linhas, entrada.vazio, entrada.minimoLinhas);
    const qsizetype tamanho = linhas.first().size();
    // With invalido240 set, only 400 passes; otherwise 240 and 400 both do. A length of 399 marks
    // the batch laInvalido and is named in the message.
    if (tamanho != 400 && (tamanho != 240 || entrada.invalido240)) {
        lote.LayoutArquivo = laInvalido;
        falhar(kTamanhoInvalido.toString().arg(tamanho));
    }
    const bool cnab240 = tamanho == 240;
    const QStringView recusa = cnab240 ? entrada.recusa240 : entrada.recusa400;
    // Tested before the layout is assigned, so a refusal keeps the batch's previous layout, though
    // its titles are already gone.
    if (!recusa.isEmpty())
        falhar(recusa.toString().arg(entrada.nomeBanco));
    lote.LayoutArquivo = cnab240 ? laCNAB240 : laCNAB400;
    const TgbBancoModulo::ReadOperation ler = cnab240 ? entrada.cnab240 : entrada.cnab400;
    return ler ? ler.lerRegistros(lote, linhas) : entrada.semLeitor;
}

void exigirRemessa400(const TgbLoteCobranca &lote, const QString &nomeBanco)
{
    if (lote.LayoutArquivo == laCNAB240)
        falhar(kRemessa240Indisponivel.toString().arg(nomeBanco));
    if (lote.LayoutArquivo != laCNAB400)
        falhar(kLayoutNao400);
}

// tamanho must be 240 or 400: any value but 400 is given the CNAB240 message and layout.
void iniciarLeitura(TgbLoteCobranca &lote, const QStringList &linhas, QStringView vazio, int tamanho,
                    int minimoLinhas)
{
    exigirLinhas(lote, linhas, vazio, minimoLinhas);
    const qsizetype atual = linhas.first().size();
    if (atual != tamanho) {
        lote.LayoutArquivo = laInvalido;
        falhar((tamanho == 400 ? kTamanhoDiferente400 : kTamanhoDiferente240).toString().arg(atual));
    }
    lote.LayoutArquivo = tamanho == 400 ? laCNAB400 : laCNAB240;
    // Cannot go negative, since exigirLinhas has ensured at least one line.
    lote.Titulos.reserve(linhas.size() - 1);   // at most one title a line
}

void iniciarLeituraLivre(TgbLoteCobranca &lote, const QStringList &linhas, QStringView vazio)
{
    exigirLinhas(lote, linhas, vazio, 1);
    lote.Titulos.reserve(linhas.size() - 1);
}

void verificarRetorno240(const TgbLoteCobranca &lote, const QStringList &linhas, QStringView codigo,
                         const QString &nomeBanco)
{
    const CnabLine header(linhas.first());
    if (header.at(143) != u'2')
        falhar(lote.NomeArquivo + kNaoRetorno240);
    // Both values go in through one arg call, so a percent sign in the first is not taken for a
    // marker by the second.
    if (header.view(1, 3) != codigo)
        falhar(kOutroBancoRetorno.toString().arg(codigo, nomeBanco));
    if (header.at(8) != u'0')
        falhar(kHeader240Invalido);
    // Kept in a named variable because CnabLine holds only a view of it. In a file of one line
    // value(1) gives an empty string, which fails as an invalid batch instead of reading past the
    // list.
    const QString segunda = linhas.value(1);
    if (CnabLine(segunda).view(9, 11) != u"T01")
        falhar(kLoteInvalido);
    // Must precede the counts: it proves that the last line is the file trailer and that no line
    // is shorter than the first.
    verificarLinhas(linhas, 8, u'9');
    verificarContagens240(linhas);
}

std::optional<std::int64_t> numeroTrailer(const CnabLine &trailer, int de, int ate)
{
    const std::optional<std::int64_t> n = digitsValue(trailer.view(de, ate));
    return n && *n != 0 ? n : std::nullopt;
}

// Expects a non-empty list whose last line is the file trailer. Batches are counted by their
// headers, and the loop leaves out the first and last lines.
void verificarContagens240(const QStringList &linhas)
{
    qsizetype lotes = 0;
    qsizetype inicioLote = -1;   // the line of the open batch's header
    for (qsizetype i = 1; i < linhas.size() - 1; ++i) {
        const CnabLine linha(linhas[i]);
        const QChar tipo = linha.at(8);
        if (tipo == u'1') {
            ++lotes;
            inicioLote = i;
        } else if (tipo == u'5') {
            // A batch trailer with no open header has nothing to be measured against and is passed
            // over.
            if (inicioLote >= 0) {
                // Banks count the batch's lines, header and trailer included, or (033) its
                // details only: either figure is the batch's.
                const qsizetype registros = i - inicioLote + 1;
                // With the header at index 1 and the trailer at index 6, registros is 6: a count
                // of 6 or 4 passes, 5 fails.
                if (const auto conta = numeroTrailer(linha, 18, 23);
                    conta && *conta != registros && *conta != registros - 2)
                    falhar(kTrailerLoteRegistros.toString().arg(lotes).arg(*conta).arg(registros));
            }
            inicioLote = -1;
        }
    }
    const CnabLine trailer(linhas.last());
    if (const auto conta = numeroTrailer(trailer, 18, 23); conta && *conta != lotes)
        falhar(kTrailerArquivoLotes.toString().arg(*conta).arg(lotes));
    // Counts every line, the file's header and trailer included.
    if (const auto conta = numeroTrailer(trailer, 24, 29); conta && *conta != linhas.size())
        falhar(kTrailerArquivoRegistros.toString().arg(*conta).arg(linhas.size()));
}

void verificarNumeroRegistros400(const QStringList &linhas)
{
    // A header, three details and a trailer make five lines, so 000005 passes and 000006 fails.
    if (const auto conta = numeroTrailer(CnabLine(linhas.last()), 395, 400); conta && *conta != linhas.size())
        falhar(kTrailerArquivoRegistros.toString().arg(*conta).arg(linhas.size()));
}

void falharCampo(qsizetype numero, const CnabLine::Faixa &campo, const ErroConversao &erro)
{
    // The conversion text goes in last, so that a marker-like sequence inside it is not replaced
    // by a later argument.
    falhar(kCampoInvalido.toString().arg(numero).arg(campo.de).arg(campo.ate).arg(erro.message()));
}

void verificarCabecalho400(const TgbLoteCobranca &lote, const CnabLine &header, QStringView marca,
                           QStringView naoArquivo, QStringView codigo, const QString &nomeBanco)
{
    if (!header.startsWith(marca))
        falhar(lote.NomeArquivo + naoArquivo);
    if (header.view(77, 79) != codigo)
        falhar(kOutroBancoRetorno.toString().arg(codigo, nomeBanco));
}

void verificarLinhas(const QStringList &linhas, int posicaoTipo, QChar tipoTrailer)
{
    const qsizetype tamanho = linhas.first().size();
    // Lengths come before the trailer test, so a last line cut short is reported by its number and
    // length. The index is from 0, the message from 1.
    for (qsizetype i = 1; i < linhas.size(); ++i)
        if (linhas[i].size() != tamanho)
            falhar(kLinhaTamanho.toString().arg(i + 1).arg(linhas[i].size()).arg(tamanho));
    // A lone line is never accepted as its own trailer.
    if (linhas.size() < 2 || CnabLine(linhas.last()).at(posicaoTipo) != tipoTrailer)
        falhar(kSemTrailer.toString().arg(tipoTrailer));
}

Int128 somaValores(const QList<TgbTitulo> &titulos)
{
    // Past 64 bits only for absurd amounts: the total field then names the sum as it is.
    Int128 centavos = 0;
    for (const TgbTitulo &t : titulos)
        centavos += toCents(t.ValorDocumento);
    // Turns whole cents back into the units of Currency.
    return centavos * (kCurrencyScale / 100);
}

bool doBanco(const TgbTitulo &titulo, QStringView codigo)
{
    // A writer asks this of every title: a code stored as the three digits asked for is taken
    // as it is, any other formatted in place.
    const QString &proprio = titulo.Cedente().ContaBancaria().Banco.Codigo();
    // A three-character code that differs still goes through the formatting below before it is
    // refused.
    if (proprio.size() == 3 && QStringView(proprio) == codigo)
        return true;
    QChar formatado[3];
    formatarCampoInto(formatado, proprio, 3, false, u'0');
    // The buffer has no terminator, so its length is given.
    return QStringView(formatado, 3) == codigo;
}

void verificarBanco(const TgbTitulo &titulo, const QString &codigo, const QString &nome)
{
    if (!doBanco(titulo, codigo))
        falhar(kTituloOutroBanco.toString().arg(codigo, nome));
}

void verificarBanco240(const TgbTitulo &titulo, const QString &codigo, const QString &nome)
{
    if (!doBanco(titulo, codigo))
        falhar(kTituloOutroBanco240.toString().arg(titulo.NossoNumero, codigo, nome));
}

} // namespace orv::cnab
