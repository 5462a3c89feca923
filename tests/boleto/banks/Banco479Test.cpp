/*
 * Checks bank 479 through the TgbBancoModulo interface: its check digit, free field and printed
 * texts, the CNAB400 remittance it writes and the return it reads. Titles and batches come from
 * the shared fixtures, and the helpers here build one remittance detail, or return lines by
 * position, for the tests to vary. Expected records use positions counted from 1, while mid() on a
 * generated line counts from 0. Amounts are integers with four decimals and are written to the
 * files in cents.
 */
#include "BankFixtures.h"
#include "GoldenLine.h"

#include <CnabValues.h>

namespace {

using namespace golden;
using orv::cnab::encodeDate;

const TgbBancoModulo &banco()
{
    return fixtures::banco("479");
}

// The account number is left unset because the texts checked here use the payee code, 1234-5, in
// its place: in the printed agency, the free field and the header.
TgbTitulo titulo()
{
    TgbTitulo t = fixtures::titulo(u"479"_qs, {.numeroCPFCGC = u"12.345.678/0001-90"_qs,
                                               .agencia = u"0123"_qs,
                                               .codigoCedente = u"1234"_qs,
                                               .digitoCodigoCedente = u"5"_qs});
    t.Carteira = u"1"_qs;
    t.ValorDocumento = 15007500;   // 1500.75
    return t;
}

// ---- boleto rules ----

// Modulo 11 (base 9) of the nosso número in eight digits: 00000123 sums 16, 6; 00000006 and
// 00000014 leave remainders 1 and 0, both 0.
TEST(Banco479Boleto, RulesAndPrintedTexts)
{
    EXPECT_EQ(banco().GetNomeBanco(), u"Bank Boston"_qs);
    TgbTitulo t = titulo();
    // 123 sums 3·2 + 2·3 + 1·4 = 16, remainder 5, and 11 - 5 = 6. The other two sum 12 and 11,
    // where the subtraction gives 10 and 11, neither a single digit, so both become 0.
    for (const auto &[nosso, digito] : {std::pair{u"123", u"6"}, std::pair{u"6", u"0"}, std::pair{u"14", u"0"}}) {
        t.NossoNumero = QString::fromUtf16(nosso);
        EXPECT_EQ(banco().CalcularDigitoNossoNumero(t), QString::fromUtf16(digito)) << str(nosso);
    }
    t.NossoNumero = u"56"_qs;
    // Payee code in nine digits without its check digit, nosso número in fifteen and a closing 9:
    // together the 25 positions of the free field.
    EXPECT_EQ(banco().GetCampoLivreCodigoBarra(t), u"000001234"_qs + u"000000000000056"_qs + u"9"_qs);

    const struct
    {
        TEspecieDocumento especie;
        const char16_t *sigla;
    } casos[] = {{edDuplicataMercantil, u"DM"}, {edDuplicataServico, u"DS"}, {edRecibo, u""}};
    // The printed nosso número is filled to fourteen digits before its check digit, and the wallet
    // to three columns with blanks. A kind without an abbreviation gives an empty text.
    for (const auto &c : casos) {
        TgbTitulo f = titulo();
        f.EspecieDocumento = c.especie;
        QString agencia, nosso, carteira, especie;
        banco().FormatarBoleto(f, agencia, nosso, carteira, especie);
        EXPECT_EQ(agencia, u"0123/1234-5"_qs);
        EXPECT_EQ(nosso, u"00000000000123-6"_qs);
        EXPECT_EQ(carteira, u"1  "_qs);
        EXPECT_EQ(especie, QString::fromUtf16(c.sigla));
    }
}

// ---- remittance ----

const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);

// Writes a batch with this one title and returns its detail, the line after the header. value(1)
// gives an empty string when there is no such line, so a failed run shows as a mismatch in the
// caller and not as an index out of range.
QString detalhe(const TgbTitulo &t)
{
    TgbLoteCobranca l = fixtures::lote400({t});
    QStringList remessa;
    banco().GerarRemessa(l, remessa);
    return remessa.value(1);
}

// The detail's 16 positions the bank's list leaves out: "3" at 108 (22 blanks before it), the
// interest of a day at 161-173, the address 40 wide and 41 blanks before "07".
TEST(Banco479Remessa, EveryRecord)
{
    TgbTitulo t = titulo();
    t.ValorMoraJuros = 5000;       // 0.50 a day
    // Eleven days before 29/02/2024 is 18/02/2024, the 180224 expected at 174.
    t.DataDesconto = fixtures::k29022024 - 11;
    t.ValorDesconto = 50000;       // 5.00
    t.ValorIOF = 1200;             // 0.12
    t.ValorAbatimento = 100000;    // 10.00
    TgbLoteCobranca l = fixtures::lote400({t});
    // The line already in the list must be gone afterwards, which is why three lines are expected
    // and not four.
    QStringList remessa{u"antes"_qs};
    ASSERT_TRUE(banco().GerarRemessa(l, remessa));
    ASSERT_EQ(remessa.size(), 3);

    EXPECT_TRUE(sameLine(remessa[0], line(400, {
        {1, u"01REMESSA01"_qs}, {12, txt(u"COBRANCA"_qs, 15)}, {27, u"001"_qs}, {30, u"00001234"_qs}, {38, sp(9)},
        {47, kNome}, {77, u"479"_qs}, {80, txt(u"BANKBOSTON"_qs, 15)}, {95, u"290224"_qs}, {101, u"01600BPI"_qs},
        {109, sp(91)}, {200, zs(8)}, {208, sp(187)}, {395, u"000001"_qs},
    })));

    // The discount of 5.00 is written twice, in nine positions at 72 and in thirteen at 180, so
    // the shorter field sets its limit. The interest at 161 is the amount itself, 0.50 as 50, and
    // is not multiplied by the title's value as bank 422 does. The field at 111 repeats seu
    // número, cut or filled to ten columns.
    EXPECT_TRUE(sameLine(remessa[1], line(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, sp(20)}, {38, txt(u"SEU-1"_qs, 25)},
        {63, u"000000123"_qs}, {72, u"000000500"_qs}, {81, sp(1)}, {82, u"R$  "_qs}, {86, sp(22)}, {108, u"3"_qs},
        {109, u"01"_qs}, {111, txt(u"SEU-1"_qs, 10)}, {121, u"290224"_qs}, {127, u"0000000150075"_qs},
        {140, u"479"_qs}, {143, zs(5)}, {148, u"DM"_qs}, {150, u"N"_qs}, {151, u"010124"_qs}, {157, u"00"_qs},
        {159, sp(2)}, {161, u"0000000000050"_qs}, {174, u"180224"_qs}, {180, u"0000000000500"_qs},
        {193, u"0000000000012"_qs}, {206, u"0000000001000"_qs}, {219, u"01"_qs}, {221, u"00012345678901"_qs},
        {235, txt(u"JOAO DA SILVA"_qs, 40)}, {275, txt(u"RUA DAS FLORES 100 APTO 12 - CENTRO"_qs, 40)},
        {315, sp(12)}, {327, u"01310100"_qs}, {335, txt(u"SAO PAULO"_qs, 15)}, {350, u"SP"_qs}, {352, sp(41)},
        {393, u"07"_qs}, {395, u"000002"_qs},
    })));

    // The trailer has neither a count nor a total, just the record type and the record's number in
    // the file.
    EXPECT_TRUE(sameLine(remessa[2], line(400, {{1, u"9"_qs}, {2, sp(393)}, {395, u"000003"_qs}})));
}

TEST(Banco479Remessa, CodeTables)
{
    // Kinds that share a code are listed side by side: school fees and receipts are both RE,
    // cheques and others both OT.
    const struct
    {
        TEspecieDocumento especie;
        const char16_t *codigo;
    } especies[] = {
        {edDuplicataMercantil, u"DM"}, {edDuplicataServico, u"DS"}, {edMensalidadeEscolar, u"RE"},
        {edRecibo, u"RE"},             {edNotaDebito, u"ND"},       {edNotaSeguro, u"NS"},
        {edCheque, u"OT"},             {edOutros, u"OT"},
    };
    for (const auto &e : especies) {
        TgbTitulo t = titulo();
        t.EspecieDocumento = e.especie;
        EXPECT_EQ(detalhe(t).mid(147, 2), QString::fromUtf16(e.codigo)) << str(e.codigo);
    }
    // The commands that have a code in this bank's remittance. The fixture's title is replaced
    // command by command, and the code is read at 109; Failures covers commands that have none.
    const struct
    {
        TTipoOcorrencia comando;
        const char16_t *codigo;
    } comandos[] = {
        {toRemessaRegistrar, u"01"},          {toRemessaBaixar, u"02"},
        {toRemessaConcederAbatimento, u"04"}, {toRemessaCancelarAbatimento, u"05"},
        {toRemessaAlterarNumeroControle, u"08"}, {toRemessaProtestar, u"09"},
        {toRemessaDispensarJuros, u"14"},     {toRemessaCancelarInstrucaoProtesto, u"18"},
        {toRemessaConcederDesconto, u"71"},   {toRemessaCancelarDesconto, u"72"},
        {toRemessaAlterarVencimento, u"74"},
    };
    for (const auto &c : comandos) {
        TgbTitulo t = titulo();
        t.TipoOcorrencia = c.comando;
        EXPECT_EQ(detalhe(t).mid(108, 2), QString::fromUtf16(c.codigo)) << str(c.codigo);
    }
    TgbTitulo t = titulo();
    // A registration of type tiOutro is written as 03 for payee and payer alike, at 2 and at 219.
    // The payer's number still loses its punctuation and fills the fourteen positions.
    t.editarCedente().TipoInscricao = tiOutro;
    t.Sacado.TipoInscricao = tiOutro;
    t.Sacado.NumeroCPFCGC = u"12.345.678/0001-90"_qs;
    const QString d = detalhe(t);
    EXPECT_EQ(d.mid(1, 2) + d.mid(218, 2), u"0303"_qs);
    EXPECT_EQ(d.mid(220, 14), u"12345678000190"_qs);
    // Day 0 of the date count is 30/12/1899, which is where a 301299 would come from if an unset
    // date were formatted like any other.
    EXPECT_EQ(d.mid(173, 6), u"000000"_qs);   // no discount date: zeros, not 301299
}

TEST(Banco479Remessa, Failures)
{
    // linhas is the number of lines expected in the list after the failure. The batch is taken by
    // value, so each run has its own copy.
    const auto falha = [](TgbLoteCobranca l, int linhas) {
        QStringList remessa{u"antes"_qs};
        const QString m = fixtures::failure([&] { banco().GerarRemessa(l, remessa); });
        EXPECT_EQ(remessa.size(), linhas) << m.toStdString();
        return m;
    };
    // Two lines remain, the header and the valid first title: the command is checked when its own
    // title is reached.
    for (TTipoOcorrencia semCodigo : {toRemessaDebitarEmConta, toRemessaAlterarNomeEnderecoSacado, toRemessaOutrasOcorrencias}) {
        TgbTitulo t = titulo();
        t.TipoOcorrencia = semCodigo;
        EXPECT_EQ(falha(fixtures::lote400({titulo(), t}), 2), u"Ocorrência não disponível para Bank Boston"_qs);
    }
    for (TgbLayoutArquivo layout : {laCNAB240, laInvalido}) {
        // The refusal is an exception here, where bank 422 returns false and leaves the list as it
        // was.
        TgbLoteCobranca l = fixtures::lote400({titulo()});
        l.LayoutArquivo = layout;
        // Cleared before the layout is looked at: a refused layout leaves no lines.
        EXPECT_EQ(falha(l, 0), u"CNAB400 é o único layout de cobrança disponível para o banco 479 - Bank Boston"_qs);
    }
    // One cent less, 9,999,999.99, would still fit in nine digits. The failure comes at the first
    // title, so the header is the one line left.
    TgbTitulo desconto = titulo();
    desconto.ValorDesconto = 100000000000;   // 10,000,000.00: ten digits of cents in nine positions
    EXPECT_EQ(falha(fixtures::lote400({desconto}), 1), u"O valor 1000000000 do campo ValorDesconto não cabe em 9 posições"_qs);
}

// ---- return ----

QString headerRetorno(const QString &sequencia = u"0042"_qs)
{
    // The payee code is at 30 and the file number takes four positions, 391 to 394, one more than
    // in bank 422's return.
    return sparse(400, {{1, u"02RETORNO01COBRANCA"_qs}, {30, u"00001234"_qs}, {38, sp(9) + kNome},
                        {77, u"479"_qs}, {95, u"150324"_qs}, {391, sequencia}, {395, u"000001"_qs}});
}

// The amounts are all different, so a value read from the wrong columns shows. They agree with one
// another as well: 1500.75 less the discount of 5.00 is the 1495.75 at 254. The 99.99 at 241 turns
// up in none of the amounts the Detail test checks, and ValorAbatimento stays 0.
QString detalheRetorno(const QString &ocorrencia, const QString &credito = u"180324"_qs)
{
    return sparse(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {38, txt(u"SEU-1"_qs, 25)}, {63, u"000000123"_qs},
        {109, ocorrencia}, {111, u"140324"_qs}, {153, u"0000000150075"_qs}, {215, u"0000000000012"_qs},
        {228, u"0000000000500"_qs}, {241, u"0000000009999"_qs}, {254, u"0000000149575"_qs},
        {267, u"0000000000150"_qs}, {286, credito}, {292, txt(u"JOAO DA SILVA"_qs, 40)},
    });
}

const QString kTrailer = sparse(400, {{1, u"9"_qs}});

TEST(Banco479Retorno, Detail)
{
    TgbLoteCobranca l;
    l.LayoutArquivo = laCNAB240;   // not this reader's to set
    // Three details with different credit dates, one real, one of zeros and one of blanks, so that
    // a date carried from one title to the next would show.
    ASSERT_TRUE(banco().LerRetorno(l, {headerRetorno(), detalheRetorno(u"06"_qs), detalheRetorno(u"92"_qs, u"000000"_qs),
                                       detalheRetorno(u"02"_qs, sp(6)), kTrailer}));
    // The reader leaves the layout as the caller set it, so it can't be used to tell what was
    // read. Bank 422's reader does set it.
    EXPECT_EQ(l.LayoutArquivo, laCNAB240);
    EXPECT_EQ(l.DataArquivo, encodeDate(2024, 3, 15));
    EXPECT_EQ(l.SequenciaArquivo, 42);
    ASSERT_EQ(l.Titulos.size(), 3);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    // The payee code comes from the header with its leading zeros, and the name from the header is
    // trimmed, but seu número and the payer's name keep the blanks that fill their fields.
    EXPECT_EQ(t.Cedente().CodigoCedente, u"00001234"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"479"_qs);
    EXPECT_EQ(t.SeuNumero, txt(u"SEU-1"_qs, 25));
    EXPECT_EQ(t.NossoNumero, u"000000123"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    // Just the translated event is kept; the code as the bank sent it is not stored in the title.
    EXPECT_TRUE(t.OcorrenciaOriginal.isEmpty());
    EXPECT_EQ(t.DataOcorrencia, encodeDate(2024, 3, 14));
    EXPECT_EQ(t.DataCredito, encodeDate(2024, 3, 18));
    EXPECT_EQ(t.ValorDocumento, 15007500);
    EXPECT_EQ(t.ValorIOF, 1200);
    EXPECT_EQ(t.ValorDesconto, 50000);   // 228-240, as the bank reports it
    EXPECT_EQ(t.ValorAbatimento, 0);
    EXPECT_EQ(t.ValorPago, 14957500);
    EXPECT_EQ(t.ValorMoraJuros, 15000);
    EXPECT_EQ(t.Sacado.Nome, txt(u"JOAO DA SILVA"_qs, 40));

    // Each line a title of its own: a credit date of zeros or blanks is no date, whatever
    // the line before held.
    EXPECT_EQ(l.Titulos[1].TipoOcorrencia, toRetornoBaixaPorProtesto);
    EXPECT_TRUE(l.Titulos[1].OcorrenciaOriginal.isEmpty());
    EXPECT_EQ(l.Titulos[1].DataCredito, 0);
    EXPECT_EQ(l.Titulos[2].DataCredito, 0);
}

TEST(Banco479Retorno, Occurrences)
{
    // 09 and 90 are both a write-off, 10 and 32 both a refused command. 12 and 00 have no event of
    // their own and fall into toRetornoOutrasOcorrencias, so an unlisted number does not stop the
    // reading.
    const struct
    {
        const char16_t *codigo;
        TTipoOcorrencia tipo;
    } casos[] = {
        {u"02", toRetornoRegistroConfirmado}, {u"03", toRetornoRegistroRecusado},
        {u"09", toRetornoBaixado},            {u"90", toRetornoBaixado},
        {u"10", toRetornoComandoRecusado},    {u"32", toRetornoComandoRecusado},
        {u"11", toRetornoTituloEmSer},        {u"13", toRetornoVencimentoAlterado},
        {u"15", toRetornoProtestado},         {u"17", toRetornoAbatimentoConcedido},
        {u"19", toRetornoProtestoSustado},    {u"22", toRetornoAbatimentoCancelado},
        {u"24", toRetornoLiquidadoEmCartorio}, {u"25", toRetornoDadosAlterados},
        {u"29", toRetornoLiquidadoParcialmente}, {u"31", toRetornoJurosDispensados},
        {u"33", toRetornoEncaminhadoACartorio}, {u"36", toRetornoDespesasProtesto},
        {u"91", toRetornoBaixaSolicitada},    {u"12", toRetornoOutrasOcorrencias},
        {u"00", toRetornoOutrasOcorrencias},
    };
    // Each code is read from a file of its own into a fresh batch, so the title to check is at
    // index 0.
    for (const auto &c : casos) {
        TgbLoteCobranca l;
        banco().LerRetorno(l, {headerRetorno(), detalheRetorno(QString::fromUtf16(c.codigo)), kTrailer});
        ASSERT_EQ(l.Titulos.size(), 1) << str(c.codigo);
        EXPECT_EQ(l.Titulos[0].TipoOcorrencia, c.tipo) << str(c.codigo);
    }
}

TEST(Banco479Retorno, Failures)
{
    TgbLoteCobranca l;
    l.NomeArquivo = u"RET479"_qs;
    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { banco().LerRetorno(l, linhas); }); };
    // The message quotes the file number without its surrounding blanks, 'x', while the occurrence
    // below is quoted as it stands, blanks included. Both give positions counted from 1.
    EXPECT_EQ(ler({headerRetorno(u" x  "_qs), kTrailer}), u"Erro na linha 1 do arquivo, posições 391 a 394: 'x' is not a valid integer value"_qs);
    EXPECT_EQ(ler({headerRetorno(), detalheRetorno(sp(2)), kTrailer}), u"Erro na linha 2 do arquivo, posições 109 a 110: '  ' is not a valid integer value"_qs);
    // 30 February does not exist. Zeros and blanks are the two forms read as no date; a day that
    // can't be encoded is an error that names its line and columns.
    EXPECT_EQ(ler({headerRetorno(), detalheRetorno(u"06"_qs, u"300224"_qs), kTrailer}), u"Erro na linha 2 do arquivo, posições 286 a 291: Invalid argument to date encode"_qs);
}

} // namespace
