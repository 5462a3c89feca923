#pragma once

#include "boleto/core/CedenteLido.h"
#include "boleto/core/CnabFrames.h"
#include "boleto/core/CobrancaTypes.h"
#include "boleto/core/CodeTable.h"

#include <algorithm>
#include <span>

class TgbTitulo;

namespace orv {

// The header fields of a CNAB400 file: most banks keep them where the defaults say.
struct Cabecalho400
{
    enum Formato { ddmmyy, ddmmyyyy, yyyymmdd };

    CnabLine::Faixa nome = {47, 76};   // the payee's name, trimmed
    int data = 95;                     // the file's date, into DataArquivo
    Formato formato = ddmmyy;
    bool dataZerosSemValor = false;    // a date of zeros is no date
    CnabLine::Faixa sequencia = {0, 0};   // the file's number, into SequenciaArquivo (0: none)
    bool sequenciaOuZero = false;      // a sequence that is no number reads 0
};

// Reads the header fields into the batch and answers the payee's name. A number or date the
// bank left blank reads 0 (no date); a field that holds something else fails naming line 1
// and the field's positions.
QString lerCabecalho400(TgbLoteCobranca &lote, const QStringList &linhas, const Cabecalho400 &campos);

// How a bank's CNAB400 return opens, in the shape most banks share.
struct Retorno400
{
    QStringView codigo;
    QString nomeBanco;
    QStringView marca = u"02RETORNO01COBRANCA";
    QStringView naoArquivo = cnab::kNaoRetorno;   // after NomeArquivo, for a file without the mark
    bool tamanho400 = false;   // the first line's length checked and laCNAB400 set (else any length)
    int minimoLinhas = 1;
    Cabecalho400 cabecalho = {};
};

// The opening of a CNAB400 return: the batch cleared, the file's lines and header tested, the
// header's fields read (lerCabecalho400). Answers the payee's name.
QString abrirRetorno400(TgbLoteCobranca &lote, const QStringList &linhas, const Retorno400 &retorno);

// The titles of a CNAB400 file: each detail whose record type (position 1) is one of `tipos`
// gives a title, with the payee `lerCedente(line, payee)` reads (shared while the lines name
// the same one) and the rest `lerDetalhe(line, index, title)` reads (cnab::lerDetalhes).
template <class LerCedente, class LerDetalhe>
void lerTitulos400(TgbLoteCobranca &lote, const QStringList &linhas, QStringView tipos, LerCedente lerCedente,
                   LerDetalhe lerDetalhe, bool numeroRegistro = true)
{
    cnab::CedenteLido cedente;
    cnab::lerDetalhes(
        lote, linhas,
        [&](const CnabLine &l) {
            // In place: QStringView::contains searches as for a text, for every line.
            const QChar tipo = l.at(1);
            return std::find(tipos.begin(), tipos.end(), tipo) != tipos.end();
        },
        [&](const CnabLine &l, qsizetype i, TgbTitulo &t) {
            cedente.atribuir(l, t, lerCedente);
            return lerDetalhe(l, i, t);
        },
        numeroRegistro);
}

// The read-back of a CNAB400 remittance detail: most banks write the title's values at the
// same positions (the standard CNAB400 detail); these are the ones that differ by bank.
struct PosicoesRemessa400
{
    int seuNumero;           // 25 positions from here
    int carteira[2];         // first and last
    int fimNomeSacado;       // the payer's name from 235
    int fimRuaSacado;        // the payer's street from 275
    std::span<const CodePair<int, TTipoOcorrencia>> comandos;   // command code → command
    int fimDocumento = 118;  // the document number from 111
};

// The amounts of a CNAB400 return detail where most banks report them: ValorDocumento
// (153-165), ValorIOF (215-227), ValorAbatimento (228-240), ValorDesconto (241-253),
// ValorPago (254-266), ValorMoraJuros (267-279), ValorOutrosCreditos (280-292). A bank that
// reports no IOF there leaves ValorIOF at 0 (lerIOF false).
void lerValoresRetorno400(const CnabLine &linha, TgbTitulo &titulo, bool lerIOF = true);

// The title's own values of the detail (not the payee, which each bank places itself):
// dates with the century always 20, amounts, command, payer and address.
void lerDetalheRemessa400(const CnabLine &linha, const PosicoesRemessa400 &posicoes, TgbTitulo &titulo);

} // namespace orv
