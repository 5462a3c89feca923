#include "CnabFrames.h"

#include "BoletoError.h"
#include "CnabMessages.h"
#include "FieldFormatter.h"
#include "LoteCobranca.h"

namespace orv::cnab {

void falhar(const QString &mensagem)
{
    throw BoletoError(mensagem);
}

bool lerPorTamanho(TgbLoteCobranca &lote, const QStringList &linhas, QStringView vazio,
                   TgbBancoModulo::ReadOperation ler240, TgbBancoModulo::ReadOperation ler400)
{
    lote.Titulos.clear();
    if (linhas.isEmpty())
        falhar(vazio);
    const qsizetype tamanho = linhas.first().size();
    if (tamanho == 240) {
        lote.LayoutArquivo = laCNAB240;
        if (ler240)
            ler240(lote, linhas);
    } else if (tamanho == 400) {
        lote.LayoutArquivo = laCNAB400;
        if (ler400)
            ler400(lote, linhas);
    } else {
        lote.LayoutArquivo = laInvalido;
        falhar(kTamanhoInvalido.toString().arg(tamanho));
    }
    return true;
}

void iniciarLeitura(TgbLoteCobranca &lote, const QStringList &linhas, QStringView vazio, int tamanho)
{
    lote.Titulos.clear();
    if (linhas.isEmpty())
        falhar(vazio);
    const qsizetype atual = linhas.first().size();
    if (atual != tamanho) {
        lote.LayoutArquivo = laInvalido;
        falhar((tamanho == 400 ? kTamanhoDiferente400 : kTamanhoDiferente240).toString().arg(atual));
    }
    lote.LayoutArquivo = tamanho == 400 ? laCNAB400 : laCNAB240;
    lote.Titulos.reserve(linhas.size() - 1);   // at most one title a line
}

void verificarLinhas(const QStringList &linhas, int posicaoTipo, QChar tipoTrailer)
{
    const qsizetype tamanho = linhas.first().size();
    for (qsizetype i = 1; i < linhas.size(); ++i)
        if (linhas[i].size() != tamanho)
            falhar(kLinhaTamanho.toString().arg(i + 1).arg(linhas[i].size()).arg(tamanho));
    if (linhas.size() < 2 || CnabLine(linhas.last()).at(posicaoTipo) != tipoTrailer)
        falhar(kSemTrailer.toString().arg(tipoTrailer));
}

bool doBanco(const TgbTitulo &titulo, QStringView codigo)
{
    // Formatted in place: a writer asks this of every title.
    QChar formatado[3];
    formatarCampoInto(formatado, titulo.Cedente.ContaBancaria.Banco.Codigo(), 3, false, u'0');
    return QStringView(formatado, 3) == codigo;
}

void verificarBanco(const TgbTitulo &titulo, const QString &codigo, const QString &nome)
{
    if (!doBanco(titulo, codigo))
        falhar(kTituloOutroBanco.toString().arg(codigo, nome));
}

} // namespace orv::cnab
