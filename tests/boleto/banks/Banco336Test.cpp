/*
 * Tests the module for bank 336: slip rules, the 400-column remittance and the return file.
 * Remittance tests start from titulo(), change single fields and compare whole lines or slices of
 * the detail. Return tests feed headerRetorno(), detalhe() lines and kTrailer to LerRetorno and
 * look at the batch it fills. Much of what they pin down is particular to this bank, such as a
 * header without a file number, motives kept as text, and fields in the line that must be left
 * unread.
 */
#include "BankFixtures.h"
#include "GoldenLine.h"

#include <CnabValues.h>
#include <CodeTable.h>

namespace {

using namespace golden;
using orv::CodePair;

const TgbBancoModulo &banco()
{
    return fixtures::banco("336");
}

// The account is given with a dot and a separate digit, and codigoCedente with its own digit, so
// the lines below show which of the two a field uses: 123456 is the account with its digit,
// 1234567 is codigoCedente with its digit. Values have four implied decimals.
TgbTitulo titulo()
{
    TgbTitulo t = fixtures::titulo(u"336"_qs, {.numeroCPFCGC = u"12.345.678/0001-90"_qs,
                                               .agencia = u"1"_qs,
                                               .numero = u"12.345"_qs,
                                               .digito = u"6"_qs,
                                               .codigoCedente = u"123456"_qs,
                                               .digitoCodigoCedente = u"7"_qs});
    t.Carteira = u"9"_qs;
    t.ValorDocumento = 15007500;   // 1500.75
    t.ValorMoraJuros = 5000;       // 0.50
    t.ValorAbatimento = 100000;    // 10.00
    return t;
}

TEST(Banco336, BoletoRules)
{
    // Modulo 11 with weights 2 to 7 over "0", carteira (2) and nosso número (10).
    TgbTitulo t = titulo();
    // From the right, 3×2 + 2×3 + 1×4 = 16, and the 9 of the carteira falls on weight 6 and adds
    // 54, total 70. 70 mod 11 is 4, and 11 - 4 = 7. For 1234567890 the total is 249, remainder 7,
    // digit 4.
    EXPECT_EQ(banco().CalcularDigitoNossoNumero(t), u"7"_qs);   // 0090000000123
    t.NossoNumero = u"1234567890"_qs;
    EXPECT_EQ(banco().CalcularDigitoNossoNumero(t), u"4"_qs);   // 0091234567890
    t.NossoNumero = u"42"_qs;
    // 12 + 10 + 2 + 1 = 25 digits. The closing 4 is not the check digit of the number: for 42 that
    // would be 7, since 2×2 + 4×3 + 9×6 = 70 leaves 4.
    EXPECT_EQ(banco().GetCampoLivreCodigoBarra(t), u"000001234567"_qs + u"0000000042"_qs + u"09"_qs + u"4"_qs);

    QString agencia, nosso, carteira, especie;
    banco().FormatarBoleto(titulo(), agencia, nosso, carteira, especie);
    // The slip shows codigoCedente with its digit after the agency, not the account 12.345-6, and
    // the agency is filled to four places.
    EXPECT_EQ(agencia, u"0001/1234567"_qs);
    EXPECT_EQ(nosso, u"0000000123"_qs);
    EXPECT_EQ(carteira, u"09"_qs);
    EXPECT_EQ(especie, u"DM"_qs);
}

const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

TEST(Banco336Remessa, HeaderDetailTrailer)
{
    TgbLoteCobranca l = fixtures::lote400({titulo()});
    QStringList remessa{u"old"_qs};
    ASSERT_TRUE(banco().GerarRemessa(l, remessa));
    ASSERT_EQ(remessa.size(), 3);

    // The remittance number takes eight places at 387, just before the line number.
    EXPECT_TRUE(sameLine(remessa[0], line(400, {
        {1, u"01REMESSA01"_qs}, {12, txt(u"COBRANCA"_qs, 15)}, {27, u"000001234567"_qs}, {39, sp(8)}, {47, kNome},
        {77, u"336"_qs}, {80, sp(15)}, {95, u"290224"_qs}, {101, sp(8)}, {109, zs(12)}, {121, sp(266)},
        {387, u"00000007"_qs}, {395, u"000001"_qs},
    })));
    // Position 18 holds the account without its dot, followed by its digit and blanks. The number
    // takes eleven places at 63, though the slip and the check digit use ten. The address goes
    // into separate fields for street, district, postcode, city and state. The date at 193 is the
    // due date plus one day, and 2024 is a leap year, so 29/02 becomes 01/03.
    EXPECT_TRUE(sameLine(remessa[1], line(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, txt(u"123456"_qs, 12)}, {30, sp(8)},
        {38, txt(u"SEU-1"_qs, 25)}, {63, u"00000000123"_qs}, {74, u"7"_qs}, {75, sp(8)}, {83, u"336"_qs},
        {86, sp(21)}, {107, u"09"_qs}, {109, u"01"_qs}, {111, txt(u"SEU-1"_qs, 10)}, {121, u"290224"_qs},
        {127, u"0000000150075"_qs}, {140, sp(8)}, {148, u"01"_qs}, {150, u"N"_qs}, {151, u"010124"_qs},
        {157, u"0000"_qs}, {161, num(u"750"_qs, 13)}, {174, u"000000"_qs}, {180, zs(13)},
        {193, u"010324"_qs},   // the day after the due date
        {199, sp(7)}, {206, u"0000000001000"_qs}, {219, u"01"_qs}, {221, u"00012345678901"_qs},
        {235, txt(u"JOAO DA SILVA"_qs, 40)}, {275, txt(u"RUA DAS FLORES 100 APTO 12"_qs, 40)},
        {315, txt(u"CENTRO"_qs, 12)}, {327, u"01310100"_qs}, {335, txt(u"SAO PAULO"_qs, 15)}, {350, u"SP"_qs},
        {352, sp(30)}, {382, u"000"_qs}, {385, u" "_qs}, {386, u"000000"_qs}, {392, u"00"_qs}, {394, u" "_qs},
        {395, u"000002"_qs},
    })));
    EXPECT_TRUE(sameLine(remessa[2], line(400, {{1, u"9"_qs}, {2, sp(393)}, {395, u"000003"_qs}})));
}

TEST(Banco336Remessa, DetailVariants)
{
    // The fine at 382 is a 2 and a whole percentage in two places. 2.5 % also gives 02, so a half
    // does not go up here. The year-end case shows that the day after the due date carries into
    // month and year. The account is tried without its dot and must give the same text as with it.
    // Protest is written as days after the due date, and the due date itself gives 00.
    fixtures::verificarDetalhes("336", titulo(), {
        {"fine of 2 %", [](TgbTitulo &t) { t.ValorMoraMulta = 20000; }, 382, u"202"},
        {"fine rounded to a whole per cent", [](TgbTitulo &t) { t.ValorMoraMulta = 25000; }, 382, u"202"},
        {"due at the end of a year", [](TgbTitulo &t) { t.DataVencimento = orv::cnab::encodeDate(2025, 12, 31); }, 193, u"010126"},
        {"account and digit", [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().NumeroConta = u"12345"_qs; }, 18, u"123456      "},
        {"person as payee", [](TgbTitulo &t) { t.editarCedente().TipoInscricao = tiPessoaFisica; }, 2, u"01"},
        {"cancel protest", [](TgbTitulo &t) { t.TipoOcorrencia = toRemessaCancelarInstrucaoProtesto; }, 109, u"10"},
        {"write-off", [](TgbTitulo &t) { t.TipoOcorrencia = toRemessaBaixar; }, 109, u"02"},
        {"accepted", [](TgbTitulo &t) { t.AceiteDocumento = adSim; }, 150, u"A"},
        {"interest date", [](TgbTitulo &t) { t.DataMoraJuros = fixtures::k29022024; }, 386, u"290224"},
        {"protest 15 days after the due date", [](TgbTitulo &t) { t.DataProtesto = t.DataVencimento + 15; }, 392, u"15"},
        {"protest on the due date", [](TgbTitulo &t) { t.DataProtesto = t.DataVencimento; }, 392, u"00"},
        {"other payer", [](TgbTitulo &t) { t.Sacado.TipoInscricao = tiOutro; }, 219, u"03"},
    });

    const CodePair<TEspecieDocumento, const char16_t *> especies[] = {
        {edDuplicataServico, u"02"}, {edNotaPromissoria, u"03"}, {edNotaSeguro, u"04"}, {edRecibo, u"05"},
        {edLetraCambio, u"06"},      {edCheque, u"10"},          {edMensalidadeEscolar, u"12"},
        {edNotaDebito, u"13"},       {edFatura, u"99"},
    };
    for (const auto &e : especies) {
        TgbTitulo t = titulo();
        t.EspecieDocumento = e.key;
        // mid() counts from 0, so 147 is position 148 of the layout.
        EXPECT_EQ(fixtures::detalheRemessa("336", t).mid(147, 2), QString::fromUtf16(e.value)) << e.key;
    }
    const CodePair<TTipoOcorrencia, const char16_t *> comandos[] = {
        {toRemessaConcederAbatimento, u"04"}, {toRemessaCancelarAbatimento, u"05"},
        {toRemessaAlterarVencimento, u"06"},  {toRemessaProtestar, u"09"},
    };
    for (const auto &c : comandos) {
        TgbTitulo t = titulo();
        t.TipoOcorrencia = c.key;
        // Index 108 is position 109, the command field.
        EXPECT_EQ(fixtures::detalheRemessa("336", t).mid(108, 2), QString::fromUtf16(c.value)) << c.key;
    }
}

TEST(Banco336Remessa, RemittanceNumberOfEightDigits)
{
    TgbLoteCobranca grande = fixtures::lote400({titulo()});
    grande.NumeroRemessa = 123456789;
    QStringList remessa;
    // A number too long for its field is an error, not cut: 123456789 has nine digits, and cutting
    // it would write the number of another remittance.
    EXPECT_EQ(fixtures::failure([&] { banco().GerarRemessa(grande, remessa); }),
              u"O valor 123456789 do campo NumeroRemessa não cabe em 8 posições"_qs);
}

// ---- return ----

QString headerRetorno()
{
    // The date sits at 125 here, and no file number is given.
    return sparse(400, {{1, u"02RETORNO01COBRANCA"_qs}, {47, kNome}, {77, u"336"_qs}, {125, u"150324"_qs}});
}

// conta is the whole twelve-place field at 18, account and digit together, so tests can pass it
// blank or nearly blank. motivo fills sixteen places at 378. Amounts are in cents and all differ,
// which makes a swapped field visible.
QString detalhe(const QString &ocorrencia, const QString &motivo = sp(16), const QString &conta = u"  0001234567"_qs,
                const QString &credito = u"180324"_qs)
{
    return sparse(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, conta}, {38, txt(u"NF-1001"_qs, 25)},
        {63, u"0000000123"_qs}, {109, ocorrencia}, {111, u"140324"_qs}, {153, u"0000000150075"_qs},
        {176, u"0000000000250"_qs}, {189, u"0000000000100"_qs}, {215, u"0000000000300"_qs},
        {228, u"0000000001000"_qs}, {241, u"0000000000500"_qs}, {254, u"0000000149075"_qs},
        {267, u"0000000000150"_qs}, {280, u"          200"_qs}, {296, credito}, {378, motivo},
    });
}

const QString kTrailer = sparse(400, {{1, u"9"_qs}});

TEST(Banco336Retorno, Details)
{
    TgbLoteCobranca l;
    ASSERT_TRUE(banco().LerRetorno(l, {
        headerRetorno(),
        detalhe(u"06"_qs),
        detalhe(u"03"_qs, u"AB14 more chars."_qs, sp(12), u"000000"_qs),
        detalhe(u"17"_qs, u"AB14 more chars."_qs, u"7 "_qs, sp(6)),
        kTrailer,
    }));
    EXPECT_EQ(l.LayoutArquivo, laCNAB400);
    EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(2024, 3, 15));
    EXPECT_EQ(l.SequenciaArquivo, 0);   // the bank's header gives none
    ASSERT_EQ(l.Titulos.size(), 3);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
    // The header does carry kNome, but for this bank the name is not taken over.
    EXPECT_TRUE(t.Cedente().Nome.isEmpty());
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"336"_qs);
    // detalhe() writes no agency, so the module supplies 0001 itself.
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, u"0001"_qs);
    // The last character of the trimmed field is the digit and the rest is the account: 0001234567
    // splits into 000123456 and 7.
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"000123456"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoConta, u"7"_qs);
    EXPECT_EQ(t.NumeroDocumento, txt(u"NF-1001"_qs, 25));
    EXPECT_EQ(t.NossoNumero, u"0000000123"_qs);
    EXPECT_TRUE(t.Carteira.isEmpty());
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, u"Liquidação Normal"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(t.DataOcorrencia, orv::cnab::encodeDate(2024, 3, 14));
    EXPECT_EQ(t.DataCredito, orv::cnab::encodeDate(2024, 3, 18));
    EXPECT_EQ(t.ValorDocumento, 15007500);
    EXPECT_EQ(t.ValorPago, 14907500);
    // The line holds 300 at 215 and 100 at 189, so the two zeros here show that those places are
    // left unread, not that they were empty.
    EXPECT_EQ(t.ValorIOF, 0);               // the bank does not report it
    EXPECT_EQ(t.ValorOutrasDespesas, 0);
    EXPECT_EQ(t.ValorAbatimento, 100000);
    EXPECT_EQ(t.ValorDesconto, 50000);
    EXPECT_EQ(t.ValorMoraJuros, 15000);
    EXPECT_EQ(t.ValorOutrosCreditos, 20000);
    EXPECT_EQ(t.ValorDespesaCobranca, 25000);

    // A refused entry: the motive and its 16 characters; an empty account field leaves the
    // account empty; no credit date when it is zeros.
    const TgbTitulo &recusado = l.Titulos[1];
    EXPECT_EQ(recusado.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.DescricaoOcorrenciaOriginal, u"Entrada Rejeitada"_qs);
    // The motive is the first two characters, while the description keeps all sixteen, the motive
    // included.
    EXPECT_EQ(recusado.MotivoRejeicaoComando, u"AB"_qs);
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando, u"AB14 more chars."_qs);
    EXPECT_TRUE(recusado.Cedente().ContaBancaria().NumeroConta.isEmpty());
    EXPECT_TRUE(recusado.Cedente().ContaBancaria().DigitoConta.isEmpty());
    EXPECT_EQ(recusado.DataCredito, 0);
    // Refused data changes are no refusal of this bank's: no motive.
    const TgbTitulo &alteracao = l.Titulos[2];
    EXPECT_EQ(alteracao.DescricaoOcorrenciaOriginal, u"Alterações de dados rejeitados"_qs);
    EXPECT_EQ(alteracao.TipoOcorrencia, toRetornoOutrasOcorrencias);
    EXPECT_TRUE(alteracao.MotivoRejeicaoComando.isEmpty());
    EXPECT_TRUE(alteracao.Cedente().ContaBancaria().NumeroConta.isEmpty());
    // The field was a 7 followed by a blank. Once trimmed it is one character, which counts as the
    // digit and leaves no account.
    EXPECT_EQ(alteracao.Cedente().ContaBancaria().DigitoConta, u"7"_qs);
    EXPECT_EQ(alteracao.DataCredito, 0);
}

TEST(Banco336Retorno, OccurrenceTable)
{
    const struct
    {
        const char16_t *codigo;
        const char16_t *texto;
        TTipoOcorrencia tipo;
    } casos[] = {
        {u"02", u"Entrada Confirmada", toRetornoRegistroConfirmado},
        {u"08", u"Liquidação em Cartório", toRetornoLiquidadoEmCartorio},
        {u"10", u"Baixa comandada do cliente arquivo", toRetornoBaixado},
        {u"11", u"", toRetornoTituloEmSer},
        {u"14", u"Vencimento alterado", toRetornoVencimentoAlterado},
        {u"29", u"Sacado nao retirou boleto eletronicamente,enviado para correio", toRetornoOutrasOcorrencias},
        {u"99", u"Custas de protesto", toRetornoOutrasOcorrencias},
        {u"  ", u"", toRetornoOutrasOcorrencias},
    };
    // A new batch for each code keeps Titulos[0] the title of the case at hand.
    for (const auto &c : casos) {
        TgbLoteCobranca l;
        const QString codigo = QString::fromUtf16(c.codigo);
        const QString mensagem = fixtures::failure([&] { banco().LerRetorno(l, {headerRetorno(), detalhe(codigo), kTrailer}); });
        // The text and type in the row for the blank code are not compared; only the message is.
        if (codigo == u"  ") {
            // A blank code is no number: the reading stops.
            EXPECT_EQ(mensagem, u"Erro na linha 2 do arquivo, posições 109 a 110: '  ' is not a valid integer value"_qs);
            continue;
        }
        // Has to stop the test here: if the reading failed there may be no Titulos[0] for the
        // lines below.
        ASSERT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
        EXPECT_EQ(l.Titulos[0].DescricaoOcorrenciaOriginal, QString::fromUtf16(c.texto)) << codigo.toStdString();
        EXPECT_EQ(l.Titulos[0].TipoOcorrencia, c.tipo) << codigo.toStdString();
    }
}

TEST(Banco336Retorno, HeaderDate)
{
    TgbLoteCobranca l;
    // A blank date is no date; one that is no calendar date stops the reading.
    ASSERT_TRUE(banco().LerRetorno(l, {headerRetorno().replace(124, 6, sp(6)), kTrailer}));
    EXPECT_EQ(l.DataArquivo, 0);
    EXPECT_EQ(fixtures::failure([&] { banco().LerRetorno(l, {headerRetorno().replace(124, 6, u"310224"_qs), kTrailer}); }),
              u"Erro na linha 1 do arquivo, posições 125 a 130: Invalid argument to date encode"_qs);
    // The year 70 is read as 1970, while 24 in the tests above is read as 2024.
    ASSERT_TRUE(banco().LerRetorno(l, {headerRetorno().replace(124, 6, u"010170"_qs), kTrailer}));
    EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(1970, 1, 1));
    EXPECT_TRUE(l.Titulos.isEmpty());
}

} // namespace
