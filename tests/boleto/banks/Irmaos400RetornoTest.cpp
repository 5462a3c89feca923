// The CNAB400 returns of banks 291, 320, 394, 409 and 745, on lines built by hand at each
// bank's positions: what each reads where, and what the five share.
#include "BankFixtures.h"
#include "GoldenLine.h"

#include <CnabValues.h>

namespace {

using namespace golden;

// A bank's return: where its header keeps the file's sequence, the pieces only its details
// hold, and what a title read from them carries.
struct Banco
{
    const char *codigo;
    // Counted from 1, as in the layouts; header() takes 1 off to index the string.
    int posicaoSequencia;     // 0: none
    // The width is the bank's own, six, seven or three digits, and each of them reads as 42.
    QString sequencia;
    // Positions count from 1; detalhe() lays these pieces over the fields the five share.
    QList<Piece> detalhe;     // the nosso número, the payee's account, the motive, ...
    // This and the following texts are expected as the reader stores them, with zeros and padding
    // kept; an empty one means the bank's return gives no such value.
    QString nossoNumero;
    QString agencia;
    QString conta;
    QString digitoConta;
    QString motivo;
    QString descricaoMotivo;
    // Amounts are held with four implied decimals, so 2.50 is 25000.
    orv::Currency despesa;    // 2.50 where the bank reads it
};

// The order counts: EachLineOnItsOwn and MalformedFiles take 291 as entry 0 and 409 as entry 3.
// Each row fills Banco's fields in the order they are declared, so a new field needs a value in
// the right place of each row.
QList<Banco> bancos()
{
    // Thirteen digits in cents: 250 cents are 2.50, read as 25000.
    const QString kDespesa = u"0000000000250"_qs;
    // The motive differs most between the banks. 291's field holds several codes, of which just 04
    // gives a text here; 745's "1622" is taken two digits at a time, each text followed by a
    // blank; 394's field is free text, so motive and description are the same 50 characters. 320
    // and 409 have one two-digit code.
    return {
        {"291", 389, u"000042"_qs,
         {{139, u"00000123"_qs}, {169, u"1234"_qs}, {173, u"6"_qs}, {202, kDespesa}, {299, u"01  04    "_qs}},
         u"00000123"_qs, u"1234"_qs, {}, u"6"_qs, u"01  04    "_qs, u"04-Agência/conta/dígito inválido"_qs, 25000},
        {"320", 109, u"0000042"_qs,
         {{63, u"00000123"_qs}, {169, u"1234"_qs}, {173, u"6"_qs}, {176, kDespesa}, {135, u"16"_qs}},
         u"00000123"_qs, u"1234"_qs, {}, u"6"_qs, u"16"_qs, u"16-Título vencido"_qs, 25000},
        {"394", 109, u"000042"_qs,
         {{63, u"00000000000123"_qs}, {169, u"1234"_qs}, {173, u"6"_qs}, {176, kDespesa}, {302, u"A1 B2"_qs}},
         u"00000000000123"_qs, u"1234"_qs, {}, u"6"_qs, txt(u"A1 B2"_qs, 50), txt(u"A1 B2"_qs, 50), 25000},
        {"409", 392, u"042"_qs,
         {{18, u"1234"_qs}, {22, u"012345"_qs}, {28, u"6"_qs}, {63, u"0000000123"_qs}, {176, kDespesa},
          {347, txt(u"JOAO DA SILVA"_qs, 30)}, {380, u"05"_qs}},
         u"0000000123"_qs, u"1234"_qs, u"012345"_qs, u"6"_qs, u"05"_qs,
         u"05-Tipo de transação / código do movimento inválido"_qs, 25000},
        {"745", 0, {},
         {{65, u"000000000123"_qs}, {169, u"12345"_qs}, {176, kDespesa}, {302, u"1622"_qs}},
         u"000000000123"_qs, u"12345"_qs, {}, {}, txt(u"1622"_qs, 20),
         u"16-Id.registro de dados diferente de 1 (pos 1) 22-Número bancário inválido (pos 63) "_qs, 25000},
    };
}

// Padded to its 30 columns in the file; the reader is expected to drop the blanks, unlike those of
// SeuNumero and NumeroDocumento.
const QString kNome = txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30);
// The type 9 in the first column is what makes it a trailer; without such a last line the reader
// refuses the file as incomplete.
const QString kTrailer = sparse(400, {{1, u"9"_qs}});

// The default date is 15/03/2024 written as day, month and two-digit year.
QString header(const Banco &b, const QString &data = u"150324"_qs)
{
    QString h = sparse(400, {{1, u"02RETORNO01COBRANCA"_qs}, {47, kNome}, {77, QLatin1StringView(b.codigo).toString()},
                             {95, data}, {395, u"000001"_qs}});
    // 745 has no sequence, and its position 0 would give index -1. The replaced stretch is as long
    // as the text put in, so the line stays at 400 characters.
    if (b.posicaoSequencia)
        h.replace(b.posicaoSequencia - 1, b.sequencia.size(), b.sequencia);
    return h;
}

// A detail of the bank with the occurrence: the fields the five read alike, the amounts most
// returns carry, and the bank's own pieces.
QString detalhe(const Banco &b, const QString &ocorrencia)
{
    // The document, rebate, discount, paid and interest amounts that the tests expect have no
    // piece here; they come from comValoresRetorno400.
    QString d = fixtures::comValoresRetorno400(sparse(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {38, txt(u"SEU-1"_qs, 25)}, {108, u"9"_qs},
        {109, ocorrencia}, {111, u"140324"_qs}, {117, txt(u"NF-1001"_qs, 10)},
    }));
    // Laid last, so a bank's own piece wins where it shares columns with a common field or amount.
    for (const Piece &p : b.detalhe)
        d.replace(p.position - 1, p.text.size(), p.text);
    return d;
}

// Reads the lines into a batch that already holds values, so that a test can tell what the reader
// wrote, cleared or left alone.
TgbLoteCobranca ler(const char *banco, const QStringList &linhas)
{
    TgbLoteCobranca l;
    // No sequence in these files reads as -1, so finding it afterwards means that the reader did
    // not touch the field.
    l.SequenciaArquivo = -1;
    l.Titulos = {fixtures::titulo(u"001"_qs)};   // cleared by the reader
    EXPECT_TRUE(fixtures::banco(banco).LerRetorno(l, linhas)) << banco;
    return l;
}

TEST(Irmaos400Retorno, DetailOfEachBank)
{
    for (const Banco &b : bancos()) {
        // The smallest complete file: header, one detail and trailer. The payee's name, the date
        // and the sequence come from the header, the rest of the title mostly from the detail.
        const TgbLoteCobranca l = ler(b.codigo, {header(b), detalhe(b, u"06"_qs), kTrailer});
        EXPECT_EQ(l.LayoutArquivo, laCNAB400) << b.codigo;
        EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(2024, 3, 15)) << b.codigo;
        EXPECT_EQ(l.SequenciaArquivo, b.posicaoSequencia ? 42 : -1) << b.codigo;   // 745 keeps the batch's
        // ASSERT rather than EXPECT, as the title is indexed next.
        ASSERT_EQ(l.Titulos.size(), 1) << b.codigo;
        const TgbTitulo &t = l.Titulos[0];
        const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
        // From the "02" at position 2 of the detail, followed by the 14 digits of the number.
        EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica) << b.codigo;
        EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs) << b.codigo;
        EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs) << b.codigo;
        EXPECT_EQ(conta.Banco.Codigo(), QLatin1StringView(b.codigo)) << b.codigo;
        EXPECT_EQ(conta.CodigoAgencia, b.agencia) << b.codigo;
        EXPECT_EQ(conta.NumeroConta, b.conta) << b.codigo;
        EXPECT_EQ(conta.DigitoConta, b.digitoConta) << b.codigo;
        // The 25 columns are kept with their trailing blanks; code that compares this with the
        // number sent has to allow for them.
        EXPECT_EQ(t.SeuNumero, txt(u"SEU-1"_qs, 25)) << b.codigo;
        EXPECT_EQ(t.NossoNumero, b.nossoNumero) << b.codigo;
        EXPECT_EQ(t.NumeroDocumento, txt(u"NF-1001"_qs, 10)) << b.codigo;
        EXPECT_EQ(t.Carteira, u"9"_qs) << b.codigo;
        EXPECT_EQ(t.OcorrenciaOriginal, u"06"_qs) << b.codigo;
        // The text and the event come from two tables: 06 is a payment's text and a change.
        EXPECT_TRUE(t.DescricaoOcorrenciaOriginal.startsWith(u"06-"_qs)) << b.codigo;
        EXPECT_EQ(t.TipoOcorrencia, toRetornoDadosAlterados) << b.codigo;
        EXPECT_EQ(t.DataOcorrencia, orv::cnab::encodeDate(2024, 3, 14)) << b.codigo;
        // The pieces in detalhe() give no separate credit date, and both dates are expected to be
        // 14/03/2024.
        EXPECT_EQ(t.DataCredito, t.DataOcorrencia) << b.codigo;
        // Four implied decimals again: 1000.00 here, then 10.00, 5.00, 996.50 paid and 1.50 of
        // interest.
        EXPECT_EQ(t.ValorDocumento, 10000000) << b.codigo;
        EXPECT_EQ(t.ValorAbatimento, 100000) << b.codigo;
        EXPECT_EQ(t.ValorDesconto, 50000) << b.codigo;
        EXPECT_EQ(t.ValorPago, 9965000) << b.codigo;
        EXPECT_EQ(t.ValorMoraJuros, 15000) << b.codigo;
        EXPECT_EQ(t.ValorDespesaCobranca, b.despesa) << b.codigo;
        // The motive keeps the file's raw field, blanks included, while the description is the
        // text made from it.
        EXPECT_EQ(t.MotivoRejeicaoComando, b.motivo) << b.codigo;
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, b.descricaoMotivo) << b.codigo;
    }
}

// The occurrence texts of each bank, for the test above.
TEST(Irmaos400Retorno, OccurrenceTextOfEachBank)
{
    // The wording and letter case are each bank's own, so the texts can't be shared between the
    // banks' tables.
    const struct
    {
        const char *banco;
        const char16_t *texto;
    } casos[] = {
        {"291", u"06-Liquidação Normal"}, {"320", u"06-LIQUIDAÇÃO NORMAL"}, {"394", u"06-Liquidação normal"},
        {"409", u"06-LIQUIDAÇÃO NORMAL"}, {"745", u"06-LIQUIDAÇÃO/PAGAMENTO"},
    };
    // Held in a local because b refers into it; a temporary list would be gone by the time the
    // lines are built.
    const QList<Banco> todos = bancos();
    for (const auto &c : casos) {
        // The result is dereferenced at once, so each code in casos must also be in bancos().
        const Banco &b = *std::find_if(todos.begin(), todos.end(), [&](const Banco &x) {
            return QLatin1StringView(x.codigo) == QLatin1StringView(c.banco);
        });
        const TgbLoteCobranca l = ler(c.banco, {header(b), detalhe(b, u"06"_qs), kTrailer});
        // value(0) gives a default title if none was read, which fails the comparison instead of
        // indexing an empty list.
        EXPECT_EQ(l.Titulos.value(0).DescricaoOcorrenciaOriginal, QString::fromUtf16(c.texto)) << c.banco;
    }
}

// What only some banks read: the IOF and other credits (291, 320, 394 both; 745 the IOF; 409
// neither), and 409's payer name.
TEST(Irmaos400Retorno, AmountsAndPayerNameByBank)
{
    for (const Banco &b : bancos()) {
        QString d = detalhe(b, u"02"_qs);
        // Index 214 is position 215. The 70 cents become 0.70, held as 7000.
        d.replace(214, 13, u"0000000000070"_qs);
        const TgbLoteCobranca l = ler(b.codigo, {header(b), d, kTrailer});
        ASSERT_EQ(l.Titulos.size(), 1) << b.codigo;
        const TgbTitulo &t = l.Titulos[0];
        const QLatin1StringView banco(b.codigo);
        EXPECT_EQ(t.ValorIOF, banco == QLatin1StringView("409") ? 0 : 7000) << b.codigo;
        // The 30000, or 3.00, is already in the line that detalhe() builds; 409 and 745 must leave
        // the field at 0 although the digits are there.
        EXPECT_EQ(t.ValorOutrosCreditos, banco == QLatin1StringView("409") || banco == QLatin1StringView("745") ? 0 : 30000)
            << b.codigo;
        // 409 finds the name at position 347 and keeps its 30 columns; for the others the payer's
        // name must stay empty.
        EXPECT_EQ(t.Sacado.Nome, banco == QLatin1StringView("409") ? txt(u"JOAO DA SILVA"_qs, 30) : QString()) << b.codigo;
    }
}

// The event of each code, the same in the five.
TEST(Irmaos400Retorno, OccurrenceEvents)
{
    // The event is separate from the bank's text: 02 is expected here as toRetornoBaixado, while
    // 291's text for it in EachLineOnItsOwn is "02-Entrada Confirmada". Changing one table does
    // not change the other.
    const struct
    {
        const char16_t *codigo;
        TTipoOcorrencia tipo;
    } casos[] = {
        {u"01", toRetornoRegistroConfirmado}, {u"02", toRetornoBaixado},
        {u"03", toRetornoAbatimentoConcedido}, {u"04", toRetornoAbatimentoCancelado},
        {u"05", toRetornoVencimentoAlterado}, {u"06", toRetornoDadosAlterados},
        {u"12", toRetornoDadosAlterados},     {u"13", toRetornoOutrasOcorrencias},
        {u"20", toRetornoTituloEmSer},        {u"21", toRetornoLiquidado},
        {u"22", toRetornoLiquidado},          {u"23", toRetornoBaixado},
        {u"24", toRetornoBaixado},            {u"25", toRetornoProtestado},
        {u"26", toRetornoEncaminhadoACartorio}, {u"27", toRetornoProtestoSustado},
        {u"28", toRetornoProtestoOuSustacaoEstornado}, {u"29", toRetornoProtestoOuSustacaoEstornado},
        {u"30", toRetornoDadosAlterados},     {u"31", toRetornoDebitoTarifas},
        {u"32", toRetornoDebitoTarifas},      {u"33", toRetornoBaixaOuLiquidacaoEstornada},
        {u"45", toRetornoOutrasOcorrencias},  {u"99", toRetornoRegistroRecusado},
    };
    // One file carries a detail for each code, in the table's order, so title i belongs to
    // casos[i]; the size is checked first because a skipped line would shift the rest.
    for (const Banco &b : bancos()) {
        QStringList linhas{header(b)};
        for (const auto &c : casos)
            linhas << detalhe(b, QString::fromUtf16(c.codigo));
        linhas << kTrailer;
        const TgbLoteCobranca l = ler(b.codigo, linhas);
        ASSERT_EQ(l.Titulos.size(), std::size(casos)) << b.codigo;
        for (size_t i = 0; i < std::size(casos); ++i)
            EXPECT_EQ(l.Titulos[i].TipoOcorrencia, casos[i].tipo) << b.codigo << " " << QString::fromUtf16(casos[i].codigo).toStdString();
    }
}

// Each line stands on its own: a code or motive the bank has no text for reads as none, not as
// the line before's, and lines other than details "1" make no title.
TEST(Irmaos400Retorno, EachLineOnItsOwn)
{
    const Banco b291 = bancos()[0];
    QString semTexto = detalhe(b291, u"04"_qs);
    // Position 299, the same ten columns as the motive in bancos(). Neither these codes nor the
    // occurrence 04 have a text at 291.
    semTexto.replace(298, 10, u"11000000  "_qs);
    QString outro = detalhe(b291, u"02"_qs);
    // A first column other than "1" must make the reader pass over the line without an error.
    outro[0] = u'7';
    // The detail with texts comes before the one without, so anything carried over from one line
    // to the next would show in the second title. Three lines between header and trailer give two
    // titles.
    const TgbLoteCobranca l = ler("291", {header(b291), detalhe(b291, u"02"_qs), outro, semTexto, kTrailer});
    ASSERT_EQ(l.Titulos.size(), 2);
    EXPECT_EQ(l.Titulos[0].DescricaoOcorrenciaOriginal, u"02-Entrada Confirmada"_qs);
    EXPECT_EQ(l.Titulos[0].DescricaoMotivoRejeicaoComando, u"04-Agência/conta/dígito inválido"_qs);
    EXPECT_EQ(l.Titulos[1].DescricaoOcorrenciaOriginal, QString());
    EXPECT_EQ(l.Titulos[1].DescricaoMotivoRejeicaoComando, QString());

    const Banco b409 = bancos()[3];
    QString semMotivo = detalhe(b409, u"02"_qs);
    // Position 380, where 409 has its motive: 05 has a text and 06 has none.
    semMotivo.replace(379, 2, u"06"_qs);
    const TgbLoteCobranca l409 = ler("409", {header(b409), detalhe(b409, u"02"_qs), semMotivo, kTrailer});
    ASSERT_EQ(l409.Titulos.size(), 2);
    EXPECT_FALSE(l409.Titulos[0].DescricaoMotivoRejeicaoComando.isEmpty());
    EXPECT_EQ(l409.Titulos[1].DescricaoMotivoRejeicaoComando, QString());
}

// The header's date and the amounts as the files write them.
TEST(Irmaos400Retorno, DatesAndAmounts)
{
    for (const Banco &b : bancos()) {
        // The two-digit year turns between 69 and 70: 69 is 2069 and 70, in the next check, is
        // 1970. A header and trailer alone are a valid file without titles.
        EXPECT_EQ(ler(b.codigo, {header(b, u"010169"_qs), kTrailer}).DataArquivo, orv::cnab::encodeDate(2069, 1, 1))
            << b.codigo;
        EXPECT_EQ(ler(b.codigo, {header(b, u"010170"_qs), kTrailer}).DataArquivo, orv::cnab::encodeDate(1970, 1, 1))
            << b.codigo;

        QString d = detalhe(b, u"06"_qs);
        // Positions 153 to 165: 12345 cents are 123.45, held as 1234500.
        d.replace(152, 13, u"0000000012345"_qs);
        // The charge starts at position 202 for 291 and at 176 for the others, each one less as an
        // index.
        d.replace(QLatin1StringView(b.codigo) == QLatin1StringView("291") ? 201 : 175, 13, sp(13));   // a blank charge is none
        const TgbLoteCobranca l = ler(b.codigo, {header(b), d, kTrailer});
        ASSERT_EQ(l.Titulos.size(), 1) << b.codigo;
        EXPECT_EQ(l.Titulos[0].ValorDocumento, 1234500) << b.codigo;
        EXPECT_EQ(l.Titulos[0].ValorDespesaCobranca, 0) << b.codigo;
    }
}

// A 240-character file only sets the layout; 320 and 745 also publish the CNAB400 reader,
// which takes nothing but 400 characters.
TEST(Irmaos400Retorno, OtherLengths)
{
    for (const Banco &b : bancos()) {
        TgbLoteCobranca l;
        l.Titulos = {fixtures::titulo(u"001"_qs)};
        // A single blank line is enough: the reader returns true and clears the old titles, but
        // makes none of its own.
        EXPECT_TRUE(fixtures::banco(b.codigo).LerRetorno(l, {QString(240, u' ')})) << b.codigo;
        EXPECT_EQ(l.LayoutArquivo, laCNAB240) << b.codigo;
        EXPECT_TRUE(l.Titulos.isEmpty()) << b.codigo;

        // The same batch goes in again, so its layout has to change from laCNAB240 to laInvalido
        // even though the call fails.
        EXPECT_EQ(fixtures::failure([&] { fixtures::banco(b.codigo).LerRetorno(l, {QString(399, u' ')}); }),
                  u"Tamanho de registro inválido: 399"_qs)
            << b.codigo;
        EXPECT_EQ(l.LayoutArquivo, laInvalido) << b.codigo;
    }
    for (const char *banco : {"320", "745"}) {
        // The reader is looked up by its published name and called directly, without LerRetorno
        // choosing by length. Its message for a wrong length is therefore a different one.
        const auto ler400 = fixtures::banco(banco).leitor(QLatin1StringView("LerRetornoCNAB400"));
        ASSERT_NE(ler400, nullptr) << banco;
        TgbLoteCobranca l;
        EXPECT_EQ(fixtures::failure([&] { ler400(l, {QString(240, u' ')}); }),
                  u"Tamanho de registro diferente de 400 bytes. Tamanho = 240 bytes"_qs)
            << banco;
        EXPECT_EQ(l.LayoutArquivo, laInvalido) << banco;
    }
    for (const char *banco : {"291", "394", "409"})
        EXPECT_EQ(fixtures::banco(banco).leitor(QLatin1StringView("LerRetornoCNAB400")), nullptr) << banco;
}

// Files that are no return of the bank, and lines that are no record of it.
TEST(Irmaos400Retorno, MalformedFiles)
{
    for (const Banco &b : bancos()) {
        TgbLoteCobranca l;
        // The file's name appears in the message about a header that is no return.
        l.NomeArquivo = u"RET"_qs;
        // Each call reads into the same batch, so the checks after a failure see what that read
        // left in it.
        const auto falha = [&](const QStringList &linhas) {
            return fixtures::failure([&] { fixtures::banco(b.codigo).LerRetorno(l, linhas); });
        };
        const TgbBancoModulo &m = fixtures::banco(b.codigo);
        EXPECT_EQ(falha({}), u"O retorno está vazio. Não há dados para processar"_qs) << b.codigo;

        QString remessa = header(b);
        // Both texts have nine characters, so the rest of the header keeps its positions.
        remessa.replace(0, 9, u"01REMESSA"_qs);
        EXPECT_EQ(falha({remessa, kTrailer}), u"RET não é um arquivo de retorno de cobrança com layout CNAB400"_qs)
            << b.codigo;
        // The layout is already set when the header is refused, so a caller can't take laCNAB400
        // as a sign that the read succeeded.
        EXPECT_EQ(l.LayoutArquivo, laCNAB400) << b.codigo;

        QString outroBanco = header(b);
        // Positions 77 to 79, the bank's code in the header; 341 is none of the five.
        outroBanco.replace(76, 3, u"341"_qs);
        EXPECT_EQ(falha({outroBanco, kTrailer}),
                  QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2").arg(m.codigo, m.GetNomeBanco()))
            << b.codigo;

        // Occurrence codes and dates that are none; titles read before the line stay.
        const QString bom = detalhe(b, u"02"_qs);
        EXPECT_EQ(falha({header(b), bom, detalhe(b, u"  "_qs), kTrailer}), u"Erro na linha 3 do arquivo, posições 109 a 110: '  ' is not a valid integer value"_qs)
            << b.codigo;
        EXPECT_EQ(l.Titulos.size(), 1) << b.codigo;
        EXPECT_EQ(falha({header(b), detalhe(b, u"0A"_qs), kTrailer}), u"Erro na linha 2 do arquivo, posições 109 a 110: '0A' is not a valid integer value"_qs)
            << b.codigo;
        QString data = bom;
        // Day 32: the six digits are numeric, so it is the making of the date that fails, and the
        // message still names the field's positions.
        data.replace(110, 6, u"320324"_qs);
        EXPECT_EQ(falha({header(b), data, kTrailer}), u"Erro na linha 2 do arquivo, posições 111 a 116: Invalid argument to date encode"_qs) << b.codigo;
        QString valor = bom;
        // The message quotes the whole 13-character field, not just the letter in it.
        valor.replace(152, 13, u"00000001234x5"_qs);
        EXPECT_EQ(falha({header(b), valor, kTrailer}), u"Erro na linha 2 do arquivo, posições 153 a 165: '00000001234x5' is not a valid floating point value"_qs)
            << b.codigo;

        // A file cut short, or a line cut within it, would read as fewer titles or titles
        // without values.
        EXPECT_EQ(falha({header(b), bom}), u"O arquivo está incompleto: a última linha não é o registro trailer (tipo 9)"_qs)
            << b.codigo;
        // Header and trailer are whole here, so the ending looks right and the short line has to
        // be found by its own length.
        EXPECT_EQ(falha({header(b), bom.left(200), kTrailer}),
                  u"O arquivo está danificado: a linha 2 tem 200 caracteres em vez de 400"_qs)
            << b.codigo;
    }
    // The file's sequence, where the bank keeps one, is a number.
    Banco b291 = bancos()[0];
    // Done once outside the loop, as the positions in the message are 291's. The text keeps six
    // characters, so it still fills 389 to 394.
    b291.sequencia = u"00004X"_qs;
    TgbLoteCobranca l;
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("291").LerRetorno(l, {header(b291), kTrailer}); }),
              u"Erro na linha 1 do arquivo, posições 389 a 394: '00004X' is not a valid integer value"_qs);
}

} // namespace
