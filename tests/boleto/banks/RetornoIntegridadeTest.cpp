// Files that reach a reader damaged: cut short (the trailer and maybe titles lost), a line
// cut within the file, unused amounts left blank by the bank; and files as banks and Windows
// programs really write them: blank fields, trailers that count details, empty lines and an
// end-of-file character after the last record.
#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"

#include "boleto/core/CnabFile.h"
#include "boleto/core/CnabValues.h"

#include <vector>

namespace {

using namespace golden;

struct Arquivo
{
    const char *nome;
    const char *banco;
    bool remessa;           // read back with LerRemessa instead of LerRetorno
    QStringList linhas;     // a sound file: header, two details, trailer(s)
    QString trailer;        // the message of a file whose last line is not its trailer
};

const QString kSemTrailer400 = u"O arquivo está incompleto: a última linha não é o registro trailer (tipo 9)"_qs;

QString detalhe001(const QString &nosso)
{
    return sparse(400, {{1, u"1"_qs}, {2, u"02"_qs}, {63, nosso}, {109, u"06"_qs}, {111, u"140324"_qs},
                        {153, u"0000000010000"_qs}, {176, u"000000"_qs}});
}

QString detalhe341(const QString &nosso)
{
    return sparse(400, {{1, u"1"_qs}, {2, u"02"_qs}, {63, nosso}, {109, u"06"_qs}, {111, u"140324"_qs},
                        {153, u"0000000010000"_qs}});
}

QString segmento(const QString &banco, const QString &numero, const QString &letra)
{
    // Bank 151 keeps its dates a few positions off the others'.
    const bool b151 = banco == u"151";
    return sparse(240, {{1, banco + u"00013"_qs}, {9, numero}, {14, letra}, {16, u"06"_qs},
                        {b151 ? 72 : 74, u"29022024"_qs}, {b151 ? 141 : 138, u"14032024"_qs},
                        {b151 ? 149 : 146, u"00000000"_qs}});
}

// A CNAB240 return of two titles, T and U each.
QStringList retorno240(const QString &banco)
{
    return {sparse(240, {{1, banco + u"00000"_qs}, {18, u"2"_qs}, {143, u"2"_qs}}),
            sparse(240, {{1, banco + u"00011T01"_qs}, {184, u"00000042"_qs}, {192, u"15032024"_qs}}),
            segmento(banco, u"00001"_qs, u"T"_qs), segmento(banco, u"00002"_qs, u"U"_qs),
            segmento(banco, u"00003"_qs, u"T"_qs), segmento(banco, u"00004"_qs, u"U"_qs),
            sparse(240, {{1, banco + u"00015"_qs}}), sparse(240, {{1, banco + u"99999"_qs}})};
}

// A CNAB400 return of two titles in the shape the banks share; `sequencia` where the bank
// keeps the file's number.
QStringList retorno400(const QString &banco, int posicaoSequencia, const QString &sequencia,
                       const QString &marca = u"02RETORNO01COBRANCA"_qs, int detalhes = 2)
{
    const QString header = sparse(400, {{1, marca}, {77, banco}, {95, u"150324"_qs},
                                        {posicaoSequencia, sequencia}});
    QStringList linhas{header};
    for (int i = 1; i <= detalhes; ++i)
        linhas << detalhe341(num(QString::number(i), 8));
    return linhas << sparse(400, {{1, u"9"_qs}});
}

// The same file with the fields a bank keeps elsewhere written over its header and details.
QStringList com(QStringList linhas, std::initializer_list<Piece> header, std::initializer_list<Piece> detalhe = {})
{
    for (const Piece &p : header)
        linhas.first().replace(p.position - 1, p.text.size(), p.text);
    for (qsizetype i = 1; i < linhas.size() - 1; ++i)
        for (const Piece &p : detalhe)
            linhas[i].replace(p.position - 1, p.text.size(), p.text);
    return linhas;
}

QStringList remessa(const char *banco)
{
    TgbLoteCobranca lote;
    lote.Titulos = {fixtures::titulo(QLatin1StringView(banco)), fixtures::titulo(QLatin1StringView(banco))};
    QStringList linhas;
    fixtures::banco(banco).GerarRemessa(lote, linhas);
    return linhas;
}

QList<Arquivo> arquivos()
{
    const QString header001 = sparse(400, {{1, u"02RETORNO01COBRANCA"_qs}, {77, u"001"_qs}, {95, u"150324"_qs},
                                           {101, u"0000042"_qs}});
    const QString trailer400 = sparse(400, {{1, u"9"_qs}});

    return {
        {"001 CNAB400 retorno", "001", false,
         {header001, detalhe001(u"00000000001"_qs), detalhe001(u"00000000002"_qs), trailer400}, kSemTrailer400},
        {"341 CNAB400 retorno", "341", false, retorno400(u"341"_qs, 109, u"00042"_qs), kSemTrailer400},
        {"033 CNAB400 retorno", "033", false, retorno400(u"033"_qs, 392, u"042"_qs), kSemTrailer400},
        {"353 CNAB400 retorno", "353", false, retorno400(u"353"_qs, 392, u"042"_qs), kSemTrailer400},
        {"756 CNAB400 retorno", "756", false, retorno400(u"756"_qs, 101, u"0000042"_qs, u"02RETORNO01COBRANÇA"_qs), kSemTrailer400},
        // Three details: a file of fewer than three lines is empty to this bank.
        {"104 CNAB400 retorno", "104", false, retorno400(u"104"_qs, 390, u"00042"_qs, u"02RETORNO01COBRANCA"_qs, 3), kSemTrailer400},
        {"748 CNAB400 retorno", "748", false, com(retorno400(u"748"_qs, 111, u"0000042"_qs), {{95, u"20240315"_qs}}), kSemTrailer400},
        {"237 CNAB400 retorno", "237", false, retorno400(u"237"_qs, 109, u"00042"_qs), kSemTrailer400},
        {"336 CNAB400 retorno", "336", false, com(retorno400(u"336"_qs, 109, u"00042"_qs), {{125, u"150324"_qs}}), kSemTrailer400},
        {"041 CNAB400 retorno", "041", false, retorno400(u"041"_qs, 386, u"      042"_qs), kSemTrailer400},
        // The account digit is computed from the agency and account read.
        {"275 CNAB400 retorno", "275", false,
         com(retorno400(u"275"_qs, 109, u"00000042"_qs), {}, {{19, u"1234"_qs}, {24, u"0012345"_qs}}), kSemTrailer400},
        {"356 CNAB400 retorno", "356", false,
         com(retorno400(u"356"_qs, 109, u"00000042"_qs), {}, {{19, u"1234"_qs}, {24, u"0012345"_qs}}), kSemTrailer400},
        // Four-digit years in the header and the details.
        {"070 CNAB400 retorno", "070", false,
         com(retorno400(u"070"_qs, 395, u"000042"_qs), {{95, u"15032024"_qs}}, {{111, u"14032024"_qs}}), kSemTrailer400},
        // The occurrence and its date a few positions before the others'.
        {"077 CNAB400 retorno", "077", false,
         com(retorno400(u"077"_qs, 395, u"000001"_qs), {}, {{90, u"06140324"_qs}}), kSemTrailer400},
        {"389 CNAB400 retorno", "389", false, retorno400(u"389"_qs, 390, u"00042"_qs), kSemTrailer400},
        {"399 CNAB400 retorno", "399", false, retorno400(u"399"_qs, 389, u"00042"_qs), kSemTrailer400},
        {"479 CNAB400 retorno", "479", false, retorno400(u"479"_qs, 391, u"0042"_qs), kSemTrailer400},
        {"001 CNAB240 retorno", "001", false, retorno240(u"001"_qs), kSemTrailer400},
        {"033 CNAB240 retorno", "033", false, retorno240(u"033"_qs), kSemTrailer400},
        {"756 CNAB240 retorno", "756", false, retorno240(u"756"_qs), kSemTrailer400},
        {"104 CNAB240 retorno", "104", false, retorno240(u"104"_qs), kSemTrailer400},
        {"151 CNAB240 retorno", "151", false, retorno240(u"151"_qs), kSemTrailer400},
        {"001 CNAB400 remessa", "001", true, remessa("001"), kSemTrailer400},
        {"341 CNAB400 remessa", "341", true, remessa("341"), kSemTrailer400},
        {"033 CNAB400 remessa", "033", true, remessa("033"), kSemTrailer400},
        {"291 CNAB400 retorno", "291", false, retorno400(u"291"_qs, 389, u"000042"_qs), kSemTrailer400},
        {"320 CNAB400 retorno", "320", false, retorno400(u"320"_qs, 109, u"0000042"_qs), kSemTrailer400},
        {"394 CNAB400 retorno", "394", false, retorno400(u"394"_qs, 109, u"000042"_qs), kSemTrailer400},
        {"409 CNAB400 retorno", "409", false, retorno400(u"409"_qs, 392, u"042"_qs), kSemTrailer400},
        {"745 CNAB400 retorno", "745", false, retorno400(u"745"_qs, 109, u"00042"_qs), kSemTrailer400},
        {"422 CNAB400 retorno", "422", false, retorno400(u"422"_qs, 392, u"042"_qs), kSemTrailer400},
        {"021 CNAB400 retorno", "021", false, retorno400(u"021"_qs, 101, u"0000042"_qs), kSemTrailer400},
    };
}

bool ler(const Arquivo &a, TgbLoteCobranca &lote, const QStringList &linhas)
{
    const TgbBancoModulo &m = fixtures::banco(a.banco);
    return a.remessa ? m.LerRemessa(lote, linhas) : m.LerRetorno(lote, linhas);
}

// A file that lost its last lines (the trailer, and with it maybe the last payments) fails
// instead of reading as a shorter file; so does one that lost only its trailer.
TEST(RetornoIntegridade, AFileCutShortFails)
{
    for (const Arquivo &a : arquivos()) {
        TgbLoteCobranca inteiro;
        ASSERT_TRUE(ler(a, inteiro, a.linhas)) << a.nome;
        for (int perdidas : {1, 2}) {
            TgbLoteCobranca lote;
            const QStringList cortado = a.linhas.first(a.linhas.size() - perdidas);
            EXPECT_EQ(fixtures::failure([&] { ler(a, lote, cortado); }), a.trailer) << a.nome << " -" << perdidas;
            EXPECT_TRUE(lote.Titulos.isEmpty()) << a.nome;
        }
    }
}

// A line cut within the file would read as a title without payer or amounts.
TEST(RetornoIntegridade, EveryLineIsAsLongAsTheFirst)
{
    for (const Arquivo &a : arquivos()) {
        for (qsizetype linha : {qsizetype(2), a.linhas.size() - 1}) {
            QStringList danificado = a.linhas;
            danificado[linha - 1].truncate(100);
            TgbLoteCobranca lote;
            EXPECT_EQ(fixtures::failure([&] { ler(a, lote, danificado); }),
                      QStringLiteral("O arquivo está danificado: a linha %1 tem 100 caracteres em vez de %2")
                          .arg(linha)
                          .arg(a.linhas.first().size()))
                << a.nome << " line " << linha;
        }
    }
}

// Every CNAB400 return reader: an empty file, a file that is no return, a return of another
// bank, and a return of no titles.
TEST(RetornoIntegridade, WhatIsNoReturnOfTheBank)
{
    for (const Arquivo &a : arquivos()) {
        if (a.remessa || a.linhas.first().size() != 400)
            continue;
        TgbLoteCobranca lote;
        lote.NomeArquivo = u"RET"_qs;
        const auto falha = [&](const QStringList &linhas) { return fixtures::failure([&] { ler(a, lote, linhas); }); };
        EXPECT_EQ(falha({}), u"O retorno está vazio. Não há dados para processar"_qs) << a.nome;

        QStringList remessa = a.linhas;
        remessa.first().replace(0, 9, u"01REMESSA"_qs);
        EXPECT_TRUE(falha(remessa).startsWith(u"RET não é um arquivo de retorno de cobrança"_qs)) << a.nome;

        QStringList outroBanco = a.linhas;
        outroBanco.first().replace(76, 3, u"999"_qs);
        const TgbBancoModulo &banco = fixtures::banco(a.banco);
        EXPECT_EQ(falha(outroBanco),
                  QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(banco.codigo, banco.GetNomeBanco()))
            << a.nome;

        // A header and a trailer: no titles, the header read; a bank that needs more lines
        // (104) takes the file as empty.
        lote.Titulos = {fixtures::titulo(banco.codigo)};
        const QString semTitulos = falha({a.linhas.first(), a.linhas.last()});
        EXPECT_TRUE(lote.Titulos.isEmpty()) << a.nome;
        if (!semTitulos.isEmpty()) {
            EXPECT_EQ(semTitulos, u"O retorno está vazio. Não há dados para processar"_qs) << a.nome;
            continue;
        }
        EXPECT_EQ(lote.DataArquivo, orv::cnab::encodeDate(2024, 3, 15)) << a.nome;
    }
}

// The banks that read CNAB400 only: a CNAB240 file is refused (named, with the batch's layout
// left as it was, or as a wrong length) and a line of any other length leaves it invalid.
TEST(RetornoIntegridade, LengthsTheBankDoesNotRead)
{
    const struct
    {
        const char *banco;
        bool recusa240;   // the bank names the CNAB240 layout
        QString outro;    // the message of a first line of 399 characters (240 for the others)
    } casos[] = {
        {"070", true, u"Tamanho de registro inválido: 399"_qs},
        {"077", false, u"Tamanho de registro inválido: 399"_qs},
        {"399", false, u"Tamanho de registro inválido: 399"_qs},
        {"748", true, u"Tamanho de registro inválido: 399"_qs},
        {"237", true, u"Tamanho de registro inválido: 399"_qs},
        {"336", true, u"Tamanho de registro inválido: 399"_qs},
        {"041", true, u"Tamanho de registro inválido: 399"_qs},
        {"275", false, u"Tamanho de registro diferente de 400 bytes. Tamanho = 399 bytes"_qs},
        {"356", false, u"Tamanho de registro diferente de 400 bytes. Tamanho = 399 bytes"_qs},
    };
    for (const auto &c : casos) {
        const TgbBancoModulo &banco = fixtures::banco(c.banco);
        TgbLoteCobranca l;
        l.LayoutArquivo = laCNAB400;
        const auto falha = [&](int tamanho) {
            return fixtures::failure([&] { banco.LerRetorno(l, {QString(tamanho, u' '), QString(tamanho, u' ')}); });
        };
        if (c.recusa240) {
            EXPECT_EQ(falha(240), QStringLiteral("A leitura de arquivo de retorno para o %1 não está está disponível para o "
                                                 "layout laCNAB240").arg(banco.GetNomeBanco()))
                << c.banco;
            EXPECT_EQ(l.LayoutArquivo, laCNAB400) << c.banco;
        } else {
            EXPECT_EQ(falha(240), QString(c.outro).replace(u"399"_qs, u"240"_qs)) << c.banco;
            EXPECT_EQ(l.LayoutArquivo, laInvalido) << c.banco;
        }
        EXPECT_EQ(falha(399), c.outro) << c.banco;
        EXPECT_EQ(l.LayoutArquivo, laInvalido) << c.banco;
    }
}

Arquivo arquivo(const char *nome)
{
    for (const Arquivo &a : arquivos())
        if (QLatin1StringView(a.nome) == QLatin1StringView(nome))
            return a;
    ADD_FAILURE() << "no file " << nome;
    return {};
}

// A header or detail field of a reader's file, and what the reader makes of it left blank.
struct Campo
{
    enum Linha { Primeira, Segunda, Detalhes };   // Detalhes: every line between headers and trailers
    enum Branco { Zero, Falha };                   // read as 0 (no date), or the reading fails
    Linha linha;
    int posicao;
    int largura;
    bool data;
    Branco branco;
    char16_t segmento = 0;                            // CNAB240: the segment that holds it
    orv::DateTime TgbTitulo::*propriedade = nullptr;   // a detail's date: where it is read into
};

// Real files leave them blank: a header's number and date, a detail's credit or due date.
Campo numero(Campo::Linha linha, int posicao, int largura)
{
    return {linha, posicao, largura, false, Campo::Zero};
}
Campo data(Campo::Linha linha, int posicao, int largura)
{
    return {linha, posicao, largura, true, Campo::Zero};
}
Campo dataAusente(int posicao, int largura, orv::DateTime TgbTitulo::*propriedade, char16_t segmento = 0)
{
    return {Campo::Detalhes, posicao, largura, true, Campo::Zero, segmento, propriedade};
}
// A bank never leaves them blank: a detail's occurrence code and date.
Campo codigo(int posicao, char16_t segmento = 0)
{
    return {Campo::Detalhes, posicao, 2, false, Campo::Falha, segmento};
}
Campo ocorrencia(int posicao, int largura, char16_t segmento = 0)
{
    return {Campo::Detalhes, posicao, largura, true, Campo::Falha, segmento};
}

struct CamposDoLeitor
{
    const char *arquivo;
    std::vector<Campo> campos;
};

constexpr auto kCredito = &TgbTitulo::DataCredito;

// Where each reader keeps the header's sequence number and date, and a detail's occurrence
// code and date and the dates it may lack. Banks 104 and 151 read a blank occurrence date as
// none; 070 reads a blank code as no code of its table; 021 and 389 read no code.
const CamposDoLeitor kCampos[] = {
    {"001 CNAB400 retorno", {numero(Campo::Primeira, 101, 7), data(Campo::Primeira, 95, 6), codigo(109),
                             ocorrencia(111, 6), dataAusente(176, 6, kCredito)}},
    {"341 CNAB400 retorno", {numero(Campo::Primeira, 109, 5), data(Campo::Primeira, 95, 6), codigo(109), ocorrencia(111, 6)}},
    {"033 CNAB400 retorno", {numero(Campo::Primeira, 392, 3), data(Campo::Primeira, 95, 6), codigo(109),
                             ocorrencia(111, 6), dataAusente(296, 6, kCredito)}},
    {"353 CNAB400 retorno", {numero(Campo::Primeira, 392, 3), data(Campo::Primeira, 95, 6), codigo(109), ocorrencia(111, 6)}},
    {"756 CNAB400 retorno", {numero(Campo::Primeira, 101, 7), data(Campo::Primeira, 95, 6), codigo(109),
                             ocorrencia(111, 6), dataAusente(176, 6, kCredito)}},
    {"104 CNAB400 retorno", {numero(Campo::Primeira, 390, 5), data(Campo::Primeira, 95, 6), codigo(109),
                             dataAusente(111, 6, &TgbTitulo::DataOcorrencia), dataAusente(294, 6, kCredito)}},
    {"748 CNAB400 retorno", {numero(Campo::Primeira, 111, 7), data(Campo::Primeira, 95, 8), codigo(109), ocorrencia(111, 6)}},
    {"237 CNAB400 retorno", {numero(Campo::Primeira, 109, 5), data(Campo::Primeira, 95, 6), codigo(109),
                             ocorrencia(111, 6), dataAusente(296, 6, kCredito)}},
    {"336 CNAB400 retorno", {data(Campo::Primeira, 125, 6), codigo(109), ocorrencia(111, 6), dataAusente(296, 6, kCredito)}},
    {"041 CNAB400 retorno", {numero(Campo::Primeira, 386, 9), data(Campo::Primeira, 95, 6), codigo(109),
                             ocorrencia(111, 6), dataAusente(296, 6, kCredito)}},
    {"275 CNAB400 retorno", {numero(Campo::Primeira, 109, 8), data(Campo::Primeira, 95, 6), codigo(109),
                             ocorrencia(111, 6), dataAusente(296, 6, kCredito)}},
    {"356 CNAB400 retorno", {numero(Campo::Primeira, 109, 8), data(Campo::Primeira, 95, 6), codigo(109),
                             ocorrencia(111, 6), dataAusente(296, 6, kCredito)}},
    {"070 CNAB400 retorno", {numero(Campo::Primeira, 395, 6), data(Campo::Primeira, 95, 8),
                             ocorrencia(111, 8), dataAusente(119, 8, kCredito)}},
    {"077 CNAB400 retorno", {data(Campo::Primeira, 95, 6), codigo(90), ocorrencia(92, 6), dataAusente(173, 6, kCredito)}},
    {"389 CNAB400 retorno", {numero(Campo::Primeira, 390, 5), data(Campo::Primeira, 95, 6), ocorrencia(111, 6),
                             dataAusente(296, 6, kCredito)}},
    {"399 CNAB400 retorno", {numero(Campo::Primeira, 389, 5), data(Campo::Primeira, 95, 6), codigo(109), ocorrencia(111, 6)}},
    {"479 CNAB400 retorno", {numero(Campo::Primeira, 391, 4), data(Campo::Primeira, 95, 6), codigo(109),
                             ocorrencia(111, 6), dataAusente(286, 6, kCredito)}},
    {"291 CNAB400 retorno", {numero(Campo::Primeira, 389, 6), data(Campo::Primeira, 95, 6), codigo(109), ocorrencia(111, 6)}},
    {"320 CNAB400 retorno", {numero(Campo::Primeira, 109, 7), data(Campo::Primeira, 95, 6), codigo(109), ocorrencia(111, 6)}},
    {"394 CNAB400 retorno", {numero(Campo::Primeira, 109, 6), data(Campo::Primeira, 95, 6), codigo(109), ocorrencia(111, 6)}},
    {"409 CNAB400 retorno", {numero(Campo::Primeira, 392, 3), data(Campo::Primeira, 95, 6), codigo(109), ocorrencia(111, 6)}},
    {"745 CNAB400 retorno", {data(Campo::Primeira, 95, 6), codigo(109), ocorrencia(111, 6)}},
    {"422 CNAB400 retorno", {numero(Campo::Primeira, 392, 3), data(Campo::Primeira, 95, 6), codigo(109),
                             ocorrencia(111, 6), dataAusente(296, 6, kCredito)}},
    {"021 CNAB400 retorno", {numero(Campo::Primeira, 101, 7), data(Campo::Primeira, 95, 6), ocorrencia(111, 6)}},
    {"001 CNAB240 retorno", {numero(Campo::Segunda, 184, 8), data(Campo::Segunda, 192, 8), codigo(16, u'T'),
                             ocorrencia(138, 8, u'U'), dataAusente(146, 8, kCredito, u'U')}},
    {"033 CNAB240 retorno", {numero(Campo::Segunda, 184, 8), data(Campo::Segunda, 192, 8), codigo(16, u'T'),
                             ocorrencia(138, 8, u'U'), dataAusente(146, 8, kCredito, u'U')}},
    {"756 CNAB240 retorno", {numero(Campo::Segunda, 184, 8), data(Campo::Segunda, 192, 8), codigo(16, u'T'),
                             ocorrencia(138, 8, u'U'), dataAusente(146, 8, kCredito, u'U'),
                             dataAusente(74, 8, &TgbTitulo::DataVencimento, u'T')}},
    {"104 CNAB240 retorno", {numero(Campo::Segunda, 184, 8), data(Campo::Segunda, 192, 8), codigo(16, u'T'),
                             dataAusente(138, 8, &TgbTitulo::DataOcorrencia, u'U'), dataAusente(146, 8, kCredito, u'U')}},
    {"151 CNAB240 retorno", {numero(Campo::Segunda, 184, 8), data(Campo::Segunda, 192, 8), codigo(16, u'T'),
                             dataAusente(141, 8, &TgbTitulo::DataOcorrencia, u'U'), dataAusente(149, 8, kCredito, u'U')}},
};

// The 0-based lines a field stands in.
QList<qsizetype> linhasDo(const Campo &c, const QStringList &linhas)
{
    if (c.linha != Campo::Detalhes)
        return {c.linha == Campo::Primeira ? 0 : 1};
    const bool cnab240 = linhas.first().size() == 240;
    QList<qsizetype> indices;
    for (qsizetype i = cnab240 ? 2 : 1; i < linhas.size() - (cnab240 ? 2 : 1); ++i)
        if (c.segmento == 0 || linhas[i][13] == c.segmento)
            indices << i;
    return indices;
}

// Real files leave fields blank that the reader has no use for: a blank header number reads 0
// and a blank header date, credit date or due date no date, instead of refusing the file.
TEST(RetornoIntegridade, BlankNumbersAndDatesReadAsZero)
{
    for (const CamposDoLeitor &leitor : kCampos) {
        const Arquivo a = arquivo(leitor.arquivo);
        QStringList linhas = a.linhas;
        bool sequencia = false;
        for (const Campo &c : leitor.campos) {
            if (c.branco != Campo::Zero)
                continue;
            sequencia = sequencia || (c.linha != Campo::Detalhes && !c.data);
            for (qsizetype i : linhasDo(c, linhas))
                linhas[i].replace(c.posicao - 1, c.largura, sp(c.largura));
        }
        TgbLoteCobranca inteiro;
        ASSERT_TRUE(ler(a, inteiro, a.linhas)) << a.nome;
        TgbLoteCobranca lote;
        lote.SequenciaArquivo = 7;
        lote.DataArquivo = 1;
        const QString falha = fixtures::failure([&] { ler(a, lote, linhas); });
        ASSERT_EQ(falha, QString()) << a.nome;
        EXPECT_EQ(lote.DataArquivo, 0) << a.nome;
        if (sequencia) {
            EXPECT_EQ(lote.SequenciaArquivo, 0) << a.nome;
        }
        ASSERT_EQ(lote.Titulos.size(), inteiro.Titulos.size()) << a.nome;
        for (const Campo &c : leitor.campos) {
            if (!c.propriedade)
                continue;
            for (const TgbTitulo &t : lote.Titulos) {
                EXPECT_EQ(t.*c.propriedade, 0) << a.nome << " " << c.posicao;
            }
        }
    }
}

// Every field `escolhido` picks, written over by `texto` (of its width) on the last line that
// holds it, stops the reading: the message names the line and the field's positions before
// `conversao`, and the titles of the lines before stay.
template <class Escolhido, class Texto>
void falhamNaLinha(Escolhido escolhido, Texto texto, const QString &conversao)
{
    for (const CamposDoLeitor &leitor : kCampos) {
        const Arquivo a = arquivo(leitor.arquivo);
        TgbLoteCobranca inteiro;
        ASSERT_TRUE(ler(a, inteiro, a.linhas)) << a.nome;
        for (const Campo &c : leitor.campos) {
            if (!escolhido(c))
                continue;
            const qsizetype i = linhasDo(c, a.linhas).last();
            QStringList linhas = a.linhas;
            linhas[i].replace(c.posicao - 1, c.largura, texto(c.largura));
            TgbLoteCobranca lote;
            EXPECT_EQ(fixtures::failure([&] { ler(a, lote, linhas); }),
                      QStringLiteral("Erro na linha %1 do arquivo, posições %2 a %3: %4")
                          .arg(i + 1)
                          .arg(c.posicao)
                          .arg(c.posicao + c.largura - 1)
                          .arg(conversao))
                << a.nome << " " << c.posicao;
            const qsizetype antes = c.linha == Campo::Detalhes ? inteiro.Titulos.size() - 1 : 0;
            EXPECT_EQ(lote.Titulos.size(), antes) << a.nome << " " << c.posicao;
        }
    }
}

// A detail's occurrence code and date are never blank in a bank's file: a blank one stops the
// reading instead of reading as code 0 or as a title without its date.
TEST(RetornoIntegridade, ABlankOccurrenceCodeOrDateFailsNamingItsPlace)
{
    falhamNaLinha([](const Campo &c) { return c.branco == Campo::Falha; }, [](int largura) { return sp(largura); },
                  u"'  ' is not a valid integer value"_qs);
}

// A date that is none stops the reading with the line and the positions it was read from.
TEST(RetornoIntegridade, AFieldThatFailsNamesItsLineAndPositions)
{
    falhamNaLinha([](const Campo &c) { return c.data; }, [](int largura) { return QString(largura, u'9'); },
                  u"Invalid argument to date encode"_qs);
}

// The file with the counts of its trailers filled in: CNAB400 the trailer's record number
// (395-400); CNAB240 the batch trailer's lines (18-23) and the file trailer's batches (18-23)
// and lines (24-29).
QStringList contado(QStringList linhas)
{
    const int n = static_cast<int>(linhas.size());
    if (linhas.first().size() == 400) {
        linhas.last().replace(394, 6, num(QString::number(n), 6));
    } else {
        linhas[n - 2].replace(17, 6, num(QString::number(n - 2), 6));
        linhas.last().replace(17, 12, u"000001"_qs + num(QString::number(n), 6));
    }
    return linhas;
}

// A line lost from within a file (a CNAB240 title's T and U, a CNAB400 detail) no longer adds
// up to its trailer's counts: the file fails, saying which count differs, instead of reading
// as fewer titles. Bank 070 keeps the file's number where the others number their records,
// so its trailer counts nothing.
TEST(RetornoIntegridade, ALineLostFromWithinFailsOnTheTrailersCounts)
{
    for (const Arquivo &a : arquivos()) {
        if (QLatin1StringView(a.banco) == QLatin1StringView("070"))
            continue;
        const QStringList linhas = contado(a.linhas);
        TgbLoteCobranca inteiro;
        ASSERT_EQ(fixtures::failure([&] { ler(a, inteiro, linhas); }), QString()) << a.nome;

        const auto falha = [&](const QStringList &danificado) {
            TgbLoteCobranca lote;
            const QString mensagem = fixtures::failure([&] { ler(a, lote, danificado); });
            EXPECT_TRUE(lote.Titulos.isEmpty()) << a.nome;
            return mensagem;
        };
        QStringList semLinha = linhas;
        const int n = static_cast<int>(linhas.size());
        if (linhas.first().size() == 400) {
            semLinha.removeAt(1);
            EXPECT_EQ(falha(semLinha), QStringLiteral("O arquivo está danificado: o trailer do arquivo conta %1 registros "
                                                      "e o arquivo tem %2").arg(n).arg(n - 1))
                << a.nome;
            continue;
        }
        semLinha.remove(2, 2);   // the first title's T and U
        EXPECT_EQ(falha(semLinha), QStringLiteral("O arquivo está danificado: o trailer do lote 1 conta %1 registros e o "
                                                  "lote tem %2").arg(n - 2).arg(n - 4))
            << a.nome;
        // A bank that leaves the batch's count blank: the file's count tells.
        semLinha[n - 4].replace(17, 6, sp(6));
        EXPECT_EQ(falha(semLinha), QStringLiteral("O arquivo está danificado: o trailer do arquivo conta %1 registros e o "
                                                  "arquivo tem %2").arg(n).arg(n - 2))
            << a.nome;
        QStringList doisLotes = linhas;
        doisLotes.last().replace(17, 6, u"000002"_qs);
        EXPECT_EQ(falha(doisLotes), u"O arquivo está danificado: o trailer do arquivo conta 2 lotes e o arquivo tem 1"_qs)
            << a.nome;
    }
}

// A batch trailer counts the batch's lines, its header and trailer included, or (bank 033's
// files) its details only: either figure is the batch's and the file reads whole; any other
// count fails as a line lost.
TEST(RetornoIntegridade, ABatchTrailerCountsItsLinesOrItsDetails)
{
    for (const Arquivo &a : arquivos()) {
        if (a.linhas.first().size() != 240)
            continue;
        const QStringList linhas = contado(a.linhas);
        const int n = static_cast<int>(linhas.size());   // the batch: n - 2 lines, n - 4 details
        for (int conta : {n - 2, n - 4, n - 1, n - 3, n - 5}) {
            QStringList contadas = linhas;
            contadas[n - 2].replace(17, 6, num(QString::number(conta), 6));
            TgbLoteCobranca lote;
            const QString falha = fixtures::failure([&] { ler(a, lote, contadas); });
            if (conta == n - 2 || conta == n - 4) {
                EXPECT_EQ(falha, QString()) << a.nome << " " << conta;
                EXPECT_EQ(lote.Titulos.size(), 2) << a.nome << " " << conta;
            } else {
                EXPECT_EQ(falha, QStringLiteral("O arquivo está danificado: o trailer do lote 1 conta %1 registros e o "
                                                "lote tem %2").arg(conta).arg(n - 2))
                    << a.nome;
            }
        }
    }
}

// Windows programs often end a file with empty lines or an end-of-file character (Ctrl-Z),
// after the last line break or in place of it: the file reads as without them, whatever its
// line ends, and so do the same endings given as lines (a host that splits the file itself). An
// empty line, a Ctrl-Z or a short line among the records is a line of the wrong length still, and
// so is a second Ctrl-Z: a file read from disk loses its end once, as the lines a host gives.
TEST(RetornoIntegridade, AFileEndedAsWindowsProgramsEndItReads)
{
    const struct
    {
        const char *nome;
        bool lf;             // lines ended by LF alone
        bool semQuebra;      // the last line without its break
        QByteArray depois;   // after the last line
    } finais[] = {
        {"CR LF", false, false, ""},
        {"LF", true, false, ""},
        {"CR LF CR LF", false, false, "\r\n"},
        {"LF LF", true, false, "\n"},
        {"Ctrl-Z after the last break", false, false, "\x1A"},
        {"Ctrl-Z in place of the last break", false, true, "\x1A"},
        {"CR LF CR LF Ctrl-Z", false, false, "\r\n\x1A"},
    };
    const struct
    {
        const char *nome;
        bool colado;          // a Ctrl-Z right after the trailer
        QStringList depois;   // lines after the trailer
    } comoLinhas[] = {
        {"an empty line", false, {QString()}},
        {"two empty lines", false, {QString(), QString()}},
        {"a line of Ctrl-Z", false, {u"\x1A"_qs}},
        {"an empty line, then a line of Ctrl-Z", false, {QString(), u"\x1A"_qs}},
        {"a line of Ctrl-Z, then an empty line", false, {u"\x1A"_qs, QString()}},
        {"Ctrl-Z after the trailer", true, {}},
        {"Ctrl-Z after the trailer, then an empty line", true, {QString()}},
    };
    for (const Arquivo &a : arquivos()) {
        const QStringList linhas = contado(a.linhas);
        const int tamanho = static_cast<int>(linhas.first().size());
        TgbLoteCobranca inteiro;
        ASSERT_EQ(fixtures::failure([&] { ler(a, inteiro, linhas); }), QString()) << a.nome;
        for (const auto &f : finais) {
            QByteArray bytes = orv::CnabFile::serialize(linhas);
            if (f.lf)
                bytes.replace("\r\n", "\n");
            if (f.semQuebra)
                bytes.chop(f.lf ? 1 : 2);
            bytes += f.depois;
            TgbLoteCobranca lote;
            EXPECT_EQ(fixtures::failure([&] { ler(a, lote, orv::CnabFile::parse(bytes)); }), QString())
                << a.nome << ", " << f.nome;
            EXPECT_EQ(lote.Titulos.size(), inteiro.Titulos.size()) << a.nome << ", " << f.nome;
        }
        for (const auto &f : comoLinhas) {
            QStringList comFim = linhas;
            if (f.colado)
                comFim.last() += u'\x1A';
            comFim << f.depois;
            TgbLoteCobranca lote;
            EXPECT_EQ(fixtures::failure([&] { ler(a, lote, comFim); }), QString()) << a.nome << ", " << f.nome;
            EXPECT_EQ(lote.Titulos.size(), inteiro.Titulos.size()) << a.nome << ", " << f.nome;
        }

        // Given as lines or read from a file, a damaged file fails alike.
        const auto falha = [&](const QStringList &danificado) {
            TgbLoteCobranca lote;
            const QString lidas = fixtures::failure([&] { ler(a, lote, danificado); });
            EXPECT_EQ(fixtures::failure([&] { ler(a, lote, orv::CnabFile::parse(orv::CnabFile::serialize(danificado))); }),
                      lidas)
                << a.nome;
            return lidas;
        };
        const QString linha3 = u"O arquivo está danificado: a linha 3 tem %1 caracteres em vez de %2"_qs;
        QStringList vazia = linhas;
        vazia.insert(2, QString());
        EXPECT_EQ(falha(vazia), linha3.arg(0).arg(tamanho)) << a.nome;
        QStringList fimNoMeio = linhas;
        fimNoMeio.insert(2, u"\x1A"_qs);
        EXPECT_EQ(falha(fimNoMeio), linha3.arg(1).arg(tamanho)) << a.nome;
        QStringList comFim = linhas;
        comFim[2] += u'\x1A';
        EXPECT_EQ(falha(comFim), linha3.arg(tamanho + 1).arg(tamanho)) << a.nome;
        // One end-of-file character is dropped, not two: the other is a line the reader refuses.
        QStringList doisFins = linhas;
        doisFins << u"\x1A"_qs << u"\x1A"_qs;
        EXPECT_NE(falha(doisFins), QString()) << a.nome;
        QStringList doisColados = linhas;
        doisColados.last() += u"\x1A\x1A"_qs;
        EXPECT_NE(falha(doisColados), QString()) << a.nome;
    }
}

// The read-back of bank 033's remittance: its trailer also sums the titles' amounts (8-20).
TEST(RetornoIntegridade, TheRemittanceTotalOfBank033)
{
    TgbLoteCobranca escrito;
    escrito.Titulos = {fixtures::titulo(u"033"_qs), fixtures::titulo(u"033"_qs)};
    escrito.Titulos[0].ValorDocumento = orv::cnab::fromCents(10000);
    escrito.Titulos[1].ValorDocumento = orv::cnab::fromCents(50);
    QStringList linhas;
    fixtures::banco("033").GerarRemessa(escrito, linhas);
    ASSERT_EQ(linhas.size(), 4);
    ASSERT_EQ(linhas.last().mid(1, 19), u"000004"_qs + num(u"10050"_qs, 13));

    TgbLoteCobranca lote;
    ASSERT_TRUE(fixtures::banco("033").LerRemessa(lote, linhas));
    linhas[2].replace(126, 13, num(u"49"_qs, 13));   // the second title's amount
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("033").LerRemessa(lote, linhas); }),
              u"O arquivo está danificado: o trailer soma 100,50 nos títulos e os títulos do arquivo somam 100,49"_qs);
    EXPECT_TRUE(lote.Titulos.isEmpty());
}

// Real returns leave the amounts a title does not use blank; letters still fail.
TEST(RetornoIntegridade, BlankAmountsReadAsZero)
{
    const Arquivo a = arquivos().first();
    QStringList linhas = a.linhas;
    linhas[1].replace(214, 13, sp(13));   // IOF
    linhas[1].replace(266, 13, sp(13));   // interest
    TgbLoteCobranca lote;
    ASSERT_TRUE(ler(a, lote, linhas));
    ASSERT_EQ(lote.Titulos.size(), 2);
    EXPECT_EQ(lote.Titulos[0].ValorIOF, 0);
    EXPECT_EQ(lote.Titulos[0].ValorMoraJuros, 0);
    EXPECT_EQ(lote.Titulos[0].ValorDocumento, 1000000);

    linhas[1].replace(214, 13, u"   12x       "_qs);
    EXPECT_EQ(fixtures::failure([&] { ler(a, lote, linhas); }), u"Erro na linha 2 do arquivo, posições 215 a 227: '   12x       ' is not a valid floating point value"_qs);
}

} // namespace
