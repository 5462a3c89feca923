/*
 * Builds the titles and batches that bank tests start from, runs them through a bank's module and
 * checks what comes back. titulo() gives the base title, which tituloRemessa() and the overload
 * taking a Conta fill in further. detalheRemessa() and falhaRemessa() wrap one title in lote400()
 * and return its detail line or the failure's text. Fetching a module or building a title
 * registers the banks first, so callers need no setup of their own. The state shared between calls
 * is the bank registry; titles and batches are returned by value.
 */
#include "tests/boleto/banks/BankFixtures.h"

#include "boleto/banks/RegisterBoletoBanks.h"
#include "boleto/core/RegistroBancos.h"

#include <gtest/gtest.h>

namespace fixtures {

void registerBanks()
{
    // The comma expression runs the registration and yields true to initialise the static, which
    // the language does a single time however often this is called.
    static const bool once = (RegisterBoletoBanks(), true);
    (void)once;
}

const TgbBancoModulo &banco(const char *codigo)
{
    registerBanks();
    // The result is dereferenced directly, so the code has to be that of a registered bank.
    return *orv::RegistroBancos::instance().encontrar(QString::fromLatin1(codigo));
}

TgbTitulo titulo(const QString &banco)
{
    registerBanks();
    // Amount, carteira, agency, account number and payee code are not set here; a test that
    // depends on one sets it itself.
    TgbTitulo t;
    TgbCedente &cedente = t.editarCedente();
    cedente.TipoInscricao = tiPessoaJuridica;
    cedente.Nome = u"Papelaria São José Ltda"_qs;
    cedente.editarContaBancaria().Banco.setCodigo(banco);
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = u"123.456.789-01"_qs;
    t.Sacado.Nome = u"João da Silva"_qs;
    t.Sacado.Endereco.Rua = u"Rua das Flores"_qs;
    t.Sacado.Endereco.Numero = u"100"_qs;
    t.Sacado.Endereco.Complemento = u"Apto 12"_qs;
    t.Sacado.Endereco.Bairro = u"Centro"_qs;
    t.Sacado.Endereco.setCEP(u"01310-100"_qs);
    t.Sacado.Endereco.Cidade = u"São Paulo"_qs;
    t.Sacado.Endereco.setEstado(u"SP"_qs);
    t.NossoNumero = u"123"_qs;
    t.SeuNumero = u"SEU-1"_qs;
    t.NumeroDocumento = u"NF-1001"_qs;
    t.EspecieDocumento = edDuplicataMercantil;
    t.DataDocumento = k01012024;
    t.DataProcessamento = k01012024;
    t.DataVencimento = k29022024;
    return t;
}

TgbTitulo tituloRemessa(const QString &banco)
{
    TgbTitulo t = titulo(banco);
    if (banco == u"070") {
        t.Carteira = u"COB"_qs;
        t.editarCedente().editarContaBancaria().DigitoConta = u"7"_qs;
    }
    // A SICOB remittance is of a payee's account: the code is its 8 digits at most (and SIGCB's
    // code is 6).
    if (banco == u"104")
        t.editarCedente().CodigoCedente = u"123456"_qs;
    // The banks that join the payee's code with its digit take no remittance without a code.
    if (QStringList{u"041"_qs, u"237"_qs, u"336"_qs, u"422"_qs, u"748"_qs, u"756"_qs}.contains(banco))
        t.editarCedente().CodigoCedente = u"1234567"_qs;
    if (banco == u"399") {
        // Assigns the whole parameter text, so a test that needs another parameter as well must
        // add to it rather than assign again.
        t.Parametros = u"RANGE=12345"_qs;
        t.editarCedente().DigitoCodigoCedente = u"8"_qs;
    }
    return t;
}

void definirConta(TgbCedente &cedente, const Conta &conta)
{
    // All seven values are overwritten, so one left out of conta clears what the payee had: after
    // tituloRemessa("104") the code 123456 would be lost. The payee's name, inscription type and
    // bank stay.
    cedente.NumeroCPFCGC = conta.numeroCPFCGC;
    cedente.CodigoCedente = conta.codigoCedente;
    cedente.DigitoCodigoCedente = conta.digitoCodigoCedente;
    TgbContaBancaria &c = cedente.editarContaBancaria();
    c.CodigoAgencia = conta.agencia;
    c.DigitoAgencia = conta.digitoAgencia;
    c.NumeroConta = conta.numero;
    c.DigitoConta = conta.digito;
}

TgbTitulo titulo(const QString &banco, const Conta &conta)
{
    // Starts from the plain title, so what tituloRemessa() adds for some banks has to come from
    // conta or the test.
    TgbTitulo t = titulo(banco);
    definirConta(t.editarCedente(), conta);
    return t;
}

using testsupport::failure;

TgbLoteCobranca lote400(std::initializer_list<TgbTitulo> titulos)
{
    TgbLoteCobranca l;
    l.LayoutArquivo = laCNAB400;
    l.DataArquivo = k29022024;
    l.NumeroRemessa = 7;
    l.Titulos = titulos;
    return l;
}

QString detalheRemessa(const char *banco, const TgbTitulo &titulo)
{
    TgbLoteCobranca l = lote400({titulo});
    QStringList remessa;
    // The parameter banco hides the function of that name, hence the qualified call.
    const QString erro = failure([&] { fixtures::banco(banco).GerarRemessa(l, remessa); });
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    // value() gives an empty string when there is no second line, so a failed remittance is
    // reported by the expectation above and does not stop the program on a bad index.
    return remessa.value(1);
}

QString falhaRemessa(const char *banco, const TgbTitulo &titulo)
{
    TgbLoteCobranca l = lote400({titulo});
    QStringList remessa;
    return failure([&] { fixtures::banco(banco).GerarRemessa(l, remessa); });
}

void verificarDetalhes(const char *banco, const TgbTitulo &base, std::initializer_list<CasoDetalhe> casos)
{
    for (const CasoDetalhe &c : casos) {
        // A fresh copy for each row keeps one row's change out of the next.
        TgbTitulo t = base;
        c.preparar(t);
        const QString esperado = QString::fromUtf16(c.esperado);
        // Positions count from 1, so posicao 21 reads from index 20. The expected text sets the
        // length compared, so an empty one would match anything.
        EXPECT_EQ(detalheRemessa(banco, t).mid(c.posicao - 1, esperado.size()), esperado) << banco << ": " << c.nome;
    }
}

void falhasCabecalho240(const char *banco, const QString &header, const QString &lote)
{
    TgbLoteCobranca l;
    l.NomeArquivo = u"RET240"_qs;
    // With the trailers' places taken, for the banks that want the lines a file has at least.
    const auto ler = [&](QStringList linhas) {
        // linhas is the lambda's own copy; with the header and the batch it makes four lines.
        linhas << QString(240, u' ') << QString(240, u' ');
        return failure([&] { fixtures::banco(banco).LerRetorno(l, linhas); });
    };
    const QString nome = fixtures::banco(banco).GetNomeBanco();
    QString remessa = header;
    // Index 142 is position 143. Each case below spoils one thing in its own copy, so the message
    // tells which test refused it.
    remessa[142] = u'1';
    EXPECT_EQ(ler({remessa, lote}), u"RET240 não é um arquivo de retorno de cobrança com layout CNAB240"_qs) << banco;
    QString outroBanco = header;
    // The message expected names the module's own bank, not the 999 found in the file.
    outroBanco.replace(0, 3, u"999"_qs);
    EXPECT_EQ(ler({outroBanco, lote}),
              QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(QLatin1StringView(banco), nome));
    QString naoHeader = header;
    naoHeader[7] = u'1';
    EXPECT_EQ(ler({naoHeader, lote}),
              u"Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"_qs) << banco;
    QString loteErrado = lote;
    loteErrado.replace(8, 3, u"R01"_qs);
    // The file header is left sound here, so the reader gets as far as the batch.
    EXPECT_EQ(ler({header, loteErrado}), u"Este não é um lote de retorno de cobrança"_qs) << banco;
}

QString comValoresRetorno400(QString linha)
{
    const struct
    {
        int posicao;
        const char16_t *texto;
    } valores[] = {
        {153, u"0000000100000"}, {215, u"0000000000000"}, {228, u"0000000001000"}, {241, u"0000000000500"},
        {254, u"0000000099650"}, {267, u"0000000000150"}, {280, u"          300"},
    };
    // Each text is 13 characters and replaces 13, so the other columns keep their places; the line
    // must already reach position 292. The last amount is padded with blanks instead of zeros and
    // still has to read as 3.00.
    for (const auto &v : valores)
        linha.replace(v.posicao - 1, 13, QString::fromUtf16(v.texto));
    return linha;
}

void esperarValoresRetorno400(const TgbTitulo &t)
{
    // Amounts are held in ten-thousandths while the file carries cents: 0000000100000 is 100000
    // cents, 1000.00, and so 10000000 here.
    EXPECT_EQ(t.ValorDocumento, 10000000);
    EXPECT_EQ(t.ValorIOF, 0);
    EXPECT_EQ(t.ValorAbatimento, 100000);
    EXPECT_EQ(t.ValorDesconto, 50000);
    EXPECT_EQ(t.ValorPago, 9965000);
    EXPECT_EQ(t.ValorMoraJuros, 15000);
    EXPECT_EQ(t.ValorOutrosCreditos, 30000);
}

} // namespace fixtures
