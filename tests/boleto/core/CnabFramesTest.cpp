// The reader frames the banks share: the entry by line length and its bank-specific shapes,
// titles a bank's rule drops, the CNAB240 header tests and group walk, the one clock.
#include "boleto/core/CedenteLido.h"
#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/Relogio.h"

#include "tests/boleto/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::failure;
namespace cnab = orv::cnab;

bool leUmTitulo(TgbLoteCobranca &lote, const QStringList &)
{
    lote.Titulos.emplaceBack();
    return true;
}

TEST(CnabFrames, EntryByLength)
{
    const QStringList de240{QString(240, u' ')}, de400{QString(400, u' ')}, de399{QString(399, u' ')};
    const struct
    {
        const char *nome;
        cnab::Entrada entrada;
        QStringList linhas;
        bool resposta;
        TgbLayoutArquivo layout;
        qsizetype titulos;
        QString falha;
    } cases[] = {
        {"reads", {.cnab400 = &leUmTitulo}, de400, true, laCNAB400, 1, {}},
        {"no reader: the layout only", {.cnab400 = &leUmTitulo}, de240, true, laCNAB240, 0, {}},
        {"no reader answers false", {.cnab240 = &leUmTitulo, .semLeitor = false}, de400, false, laCNAB400, 0, {}},
        {"refused: the layout stays",
         {.cnab400 = &leUmTitulo, .recusa240 = cnab::kRetorno240Indisponivel, .nomeBanco = u"BANCO X"_qs},
         de240, false, laCNAB400, 0,
         u"A leitura de arquivo de retorno para o BANCO X não está está disponível para o layout laCNAB240"_qs},
        {"other length", {.cnab400 = &leUmTitulo}, de399, false, laInvalido, 0, u"Tamanho de registro inválido: 399"_qs},
        {"empty", {.cnab400 = &leUmTitulo}, {}, false, laCNAB400, 0, cnab::kRetornoVazio.toString()},
        {"fewer lines than the bank needs", {.minimoLinhas = 4, .cnab240 = &leUmTitulo}, {de240[0], de240[0], de240[0]},
         false, laCNAB400, 0, cnab::kRetornoVazio.toString()},
    };
    for (const auto &c : cases) {
        TgbLoteCobranca lote;   // laCNAB400 until a reader changes it
        lote.Titulos.emplaceBack();
        bool resposta = false;
        EXPECT_EQ(failure([&] { resposta = cnab::lerPorTamanho(lote, c.linhas, c.entrada); }), c.falha) << c.nome;
        EXPECT_EQ(resposta, c.resposta) << c.nome;
        EXPECT_EQ(lote.LayoutArquivo, c.layout) << c.nome;
        EXPECT_EQ(lote.Titulos.size(), c.titulos) << c.nome;
    }
}

TEST(CnabFrames, FreeEntryTestsNoLengthAndSetsNoLayout)
{
    TgbLoteCobranca lote;
    lote.LayoutArquivo = laCNAB240;
    lote.Titulos.emplaceBack();
    cnab::iniciarLeituraLivre(lote, {QString(10, u' ')}, cnab::kRetornoVazio);
    EXPECT_EQ(lote.LayoutArquivo, laCNAB240);
    EXPECT_TRUE(lote.Titulos.isEmpty());
    EXPECT_EQ(failure([&] { cnab::iniciarLeituraLivre(lote, {}, cnab::kRetornoVazio); }), cnab::kRetornoVazio.toString());
}

TEST(CnabFrames, ARuleMayDropATitleAfterReadingIt)
{
    TgbLoteCobranca lote;
    const QStringList linhas{QString(400, u'0'), u"1A"_qs + QString(398, u' '), u"1B"_qs + QString(398, u' '),
                             u"1A"_qs + QString(398, u' '), u"9"_qs + QString(399, u' ')};
    QStringList vistos;
    cnab::lerDetalhes(lote, linhas, [](const orv::CnabLine &l) { return l.at(1) == u'1'; },
                      [&](const orv::CnabLine &l, qsizetype, TgbTitulo &t) {
                          t.NumeroDocumento = l.text(2, 2);
                          const bool novo = !vistos.contains(t.NumeroDocumento);
                          vistos.append(t.NumeroDocumento);
                          return novo;
                      });
    ASSERT_EQ(lote.Titulos.size(), 2);
    EXPECT_EQ(lote.Titulos[0].NumeroDocumento, u"A"_qs);
    EXPECT_EQ(lote.Titulos[1].NumeroDocumento, u"B"_qs);
}

QString linha240(std::initializer_list<std::pair<int, QString>> pecas)
{
    QString out(240, u' ');
    for (const auto &[posicao, texto] : pecas)
        out.replace(posicao - 1, texto.size(), texto);
    return out;
}

TEST(CnabFrames, Cnab240HeaderTestsAndGroups)
{
    const QString header = linha240({{1, u"99900000"_qs}, {143, u"2"_qs}});
    const QString lote1 = linha240({{1, u"99900011T01"_qs}});
    const auto seg = [](const char16_t *letra, const char16_t *valor) {
        return linha240({{1, u"99900013"_qs}, {14, QString::fromUtf16(letra)}, {20, QString::fromUtf16(valor)}});
    };
    const QStringList arquivo{header, lote1, seg(u"T", u"1"), seg(u"U", u"2"), seg(u"W", u"x"), seg(u"U", u"3"),
                              seg(u"T", u"4"), seg(u"T", u"5"), linha240({{1, u"99900015"_qs}}),
                              linha240({{1, u"99999999"_qs}})};
    TgbLoteCobranca lote;
    lote.NomeArquivo = u"R"_qs;
    cnab::verificarRetorno240(lote, arquivo, u"999", u"NOVE"_qs);
    cnab::lerGrupos240(lote, arquivo, u"TU", [](QChar letra, const orv::CnabLine &l, TgbTitulo &t) {
        (letra == u'T' ? t.NossoNumero : t.SeuNumero) = l.text(20, 20);
    });
    ASSERT_EQ(lote.Titulos.size(), 4);   // T+U, a U alone, T, T
    EXPECT_EQ(lote.Titulos[0].NossoNumero + lote.Titulos[0].SeuNumero, u"12"_qs);
    EXPECT_EQ(lote.Titulos[1].NossoNumero + lote.Titulos[1].SeuNumero, u"3"_qs);
    EXPECT_EQ(lote.Titulos[2].NossoNumero, u"4"_qs);
    EXPECT_EQ(lote.Titulos[3].NossoNumero, u"5"_qs);

    const struct
    {
        int linha;
        int posicao;
        const char16_t *texto;
        QString falha;
    } cases[] = {
        {0, 143, u"1", u"R não é um arquivo de retorno de cobrança com layout CNAB240"_qs},
        {0, 1, u"001", u"Este não é um retorno de cobrança do banco 999 - NOVE"_qs},
        {0, 8, u"1", cnab::kHeader240Invalido.toString()},
        {1, 9, u"R01", cnab::kLoteInvalido.toString()},
        {9, 8, u"5", u"O arquivo está incompleto: a última linha não é o registro trailer (tipo 9)"_qs},
    };
    for (const auto &c : cases) {
        QStringList ruim = arquivo;
        const QString texto = QString::fromUtf16(c.texto);
        ruim[c.linha].replace(c.posicao - 1, texto.size(), texto);
        EXPECT_EQ(failure([&] { cnab::verificarRetorno240(lote, ruim, u"999", u"NOVE"_qs); }), c.falha);
    }
}

// The titles of a file share its payee while their lines hold the same text where the payee
// was read from; a line that differs there is read again, into a payee of its own, and the
// titles before it keep theirs. A reading that goes through more positions on some lines
// (here the account, only on lines of kind B) is compared over the positions it went through,
// and only those: the title's own fields between them (positions 8 and 9) may differ.
TEST(CnabFrames, TitlesShareThePayeeTheirLinesName)
{
    const auto lerCedente = [](const orv::CnabLine &l, TgbCedente &c) {
        c.Nome = u"PAPELARIA"_qs;
        TgbContaBancaria &conta = c.editarContaBancaria();
        conta.CodigoAgencia = l.text(2, 5);
        conta.DigitoConta = l.text(10, 10);
        if (l.at(1) == u'B')
            conta.NumeroConta = l.text(6, 7);
    };
    const struct
    {
        QString linha;
        bool compartilha;   // with the title before
        QString conta;
    } linhas[] = {
        {u"A0057XX117"_qs, false, {}}, {u"A0057YY227"_qs, true, {}}, {u"B0057ZZ337"_qs, false, u"ZZ"_qs},
        {u"B0057ZZ447"_qs, true, u"ZZ"_qs}, {u"B0057WW557"_qs, false, u"WW"_qs}, {u"A0057WW667"_qs, false, {}},
        {u"A0058WW777"_qs, false, {}}, {u"A0058WW887"_qs, true, {}}, {u"A0058WW889"_qs, false, {}},
        {u"A0058WW8"_qs, false, {}},   // cut short: not the same, though what it holds is
    };
    cnab::CedenteLido cedente;
    QList<TgbTitulo> titulos;
    for (const auto &l : linhas)
        cedente.atribuir(orv::CnabLine(l.linha), titulos.emplaceBack(), lerCedente);
    for (int i = 0; i < titulos.size(); ++i) {
        const TgbCedente &c = titulos[i].Cedente();
        EXPECT_EQ(c.Nome, u"PAPELARIA"_qs) << i;
        EXPECT_EQ(c.ContaBancaria().CodigoAgencia, linhas[i].linha.mid(1, 4)) << i;
        EXPECT_EQ(c.ContaBancaria().NumeroConta, linhas[i].conta) << i;
        EXPECT_EQ(c.ContaBancaria().DigitoConta, linhas[i].linha.mid(9, 1)) << i;
        if (i > 0) {
            EXPECT_EQ(titulos[i].compartilhaCedente(titulos[i - 1]), linhas[i].compartilha) << i;
        }
    }
}

// A writer's bank check compares the title's bank code as three digits, however it was given.
TEST(CnabFrames, ATitleOfTheBankByItsCode)
{
    const struct
    {
        const char16_t *codigo;   // as given to the title's bank
        const char16_t *banco;    // the writer's
        bool doBanco;
    } cases[] = {
        {u"422", u"422", true},  {u"0422", u"422", true}, {u"423", u"422", false}, {u"42", u"042", true},
        {u"42", u"422", false},  {u"", u"000", true},     {u"?22", u"022", true},  {u"?22", u"422", false},
    };
    for (const auto &c : cases) {
        TgbTitulo t;
        t.editarCedente().editarContaBancaria().Banco.setCodigo(QString::fromUtf16(c.codigo));
        EXPECT_EQ(cnab::doBanco(t, c.banco), c.doBanco) << QString::fromUtf16(c.codigo).toStdString() << " "
                                                         << QString::fromUtf16(c.banco).toStdString();
    }
}

TEST(Relogio, TestsSetTheClock)
{
    {
        const cnab::RelogioFixo fixo(45351.75);
        EXPECT_EQ(cnab::Relogio::agora(), 45351.75);
        EXPECT_EQ(cnab::Relogio::hoje(), 45351);
    }
    EXPECT_GT(cnab::Relogio::agora(), 45351.75);   // the machine's clock again
}

} // namespace
