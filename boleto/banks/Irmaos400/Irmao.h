#pragma once

#include "boleto/banks/Irmaos400/Irmaos400Boleto.h"
#include "boleto/banks/Irmaos400/Irmaos400Remessa.h"
#include "boleto/banks/Irmaos400/Irmaos400Retorno.h"

#include "boleto/banks/Comum/Trailer400.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/CnabFrames.h"

// One of the five sister banks as data: its name, its boleto rules, its records, where its
// return holds what and what its module publishes by name. modulo<banco>() makes its module,
// every operation the shared one given the bank's data.
namespace orv::irmaos400 {

// A row left out is what most of the five have.
struct Irmao
{
    QString codigo;
    QString nome;
    int larguraNossoNumero = 14;   // the check digit's digits
    OperacaoCampoLivre campoLivre = &campoLivreCodigoCedente;
    TgbBancoModulo::FormatOperation formatarBoleto = &formatarBoletoCodigoCedente;
    const Record<Ctx> &(*header)();
    const Record<Ctx> &(*detalhe)();
    const Record<Ctx> &(*trailer)() = &comum::trailer400<Ctx>;
    Retorno retorno;
    // 320 and 745 publish their CNAB400 writer and reader by name, and their texts.
    bool publicaCnab400 = false;
    QList<TgbBancoModulo::NamedText> textos = {};
};

template <const Irmao &B>
QString nomeBanco()
{
    return B.nome;
}

template <const Irmao &B>
QString digito(const TgbTitulo &titulo)
{
    return digitoNossoNumero(titulo, B.larguraNossoNumero);
}

template <const Irmao &B>
bool gerarRemessaCNAB400(TgbLoteCobranca &lote, QStringList &remessa)
{
    return cnab::gerarRemessaSimples<Ctx>(lote, remessa, B.header(), B.detalhe(), B.trailer(), B.codigo, B.nome);
}

// Only a CNAB400 batch is written; any other layout answers false and leaves the lines as
// they were.
template <const Irmao &B>
bool gerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    return lote.LayoutArquivo == laCNAB400 && gerarRemessaCNAB400<B>(lote, remessa);
}

template <const Irmao &B>
bool lerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno)
{
    return lerRetorno400(lote, retorno, B.codigo, B.nome, B.retorno);
}

// A CNAB240 file only sets the layout.
template <const Irmao &B>
bool lerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    return cnab::lerPorTamanho(lote, retorno, {.cnab400 = &lerRetornoCNAB400<B>});
}

template <const Irmao &B>
TgbBancoModulo modulo()
{
    TgbBancoModulo m{
        .codigo = B.codigo,
        .GetNomeBanco = &nomeBanco<B>,
        .CalcularDigitoNossoNumero = &digito<B>,
        .GetCampoLivreCodigoBarra = B.campoLivre,
        .FormatarBoleto = B.formatarBoleto,
        .GerarRemessa = &gerarRemessa<B>,
        .LerRetorno = &lerRetorno<B>,
        .texts = B.textos,
        .layouts = {&B.header(), &B.detalhe(), &B.trailer()},
    };
    if (B.publicaCnab400) {
        m.writers = {{"GerarRemessaCNAB400", &gerarRemessaCNAB400<B>}};
        m.readers = {{"LerRetornoCNAB400", &lerRetornoCNAB400<B>}};
    }
    return m;
}

} // namespace orv::irmaos400
