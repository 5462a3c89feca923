/*
 * Checks the reading side of bank 341's module: return files through LerRetorno, and remittances
 * written by GerarRemessa and read back through LerRemessa. Small builders make 400-column records
 * from 1-based column positions, and the tests pass them as a list of lines to fill a
 * TgbLoteCobranca, whose titles, dates and layout are then compared. The order of lines matters:
 * header first, details between, trailer last. The file holds amounts in cents while a title holds
 * four implied decimals, so 0000000010250 is expected as 1025000. Failure tests compare the whole
 * message, with the line and columns it names.
 */
#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"

#include "boleto/core/CnabValues.h"

namespace {

using namespace golden;

// The sequence is a parameter so that a test can put bad text into columns 109 to 113. The payee's
// name and the bank code stand in this record and not in the detail, so the reader has to carry
// them over to the titles.
QString header(const QString &sequencia = u"00042"_qs)
{
    return sparse(400, {{1, u"02RETORNO01COBRANCA"_qs}, {47, txt(u"PAPELARIA SAO JOSE LTDA"_qs, 30)},
                        {77, u"341"_qs}, {95, u"150324"_qs}, {109, sequencia}, {395, u"000001"_qs}});
}

// The defaults give a title with a credit date and no motives, as the eight columns from 378 stay
// blank. The amounts from 228 on differ from one another (100, 200, 10000, 50 and 300 cents), so
// two swapped columns cannot pass unnoticed. The last one is padded with blanks instead of zeros,
// which the reader has to accept as 3.00.
QString detalhe(const QString &ocorrencia, const QString &motivo = sp(8), const QString &credito = u"160324"_qs)
{
    return sparse(400, {
        {1, u"1"_qs}, {2, u"02"_qs}, {4, u"12345678000190"_qs}, {18, u"0057"_qs}, {24, u"12345"_qs},
        {29, u"6"_qs}, {38, txt(u"SEU-1"_qs, 25)}, {63, u"12345678"_qs}, {83, u"109"_qs},
        {86, u"123456780"_qs}, {109, ocorrencia}, {111, u"140324"_qs}, {153, u"0000000010250"_qs},
        {174, u"08"_qs}, {176, u"0000000000250"_qs}, {215, zs(13)}, {228, u"0000000000100"_qs},
        {241, u"0000000000200"_qs}, {254, u"0000000010000"_qs}, {267, u"0000000000050"_qs},
        {280, u"          300"_qs}, {296, credito}, {325, txt(u"JOAO DA SILVA"_qs, 30)}, {378, motivo},
    });
}

const QString kTrailer = sparse(400, {{1, u"9"_qs}});

TEST(Banco341Retorno, Detail)
{
    TgbLoteCobranca l;
    // ASSERT stops the test here when the read fails, so the checks below do not run on a
    // half-filled batch.
    ASSERT_TRUE(fixtures::banco("341").LerRetorno(l, {header(), detalhe(u"06"_qs), kTrailer}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB400);
    EXPECT_EQ(l.SequenciaArquivo, 42);
    EXPECT_EQ(l.DataArquivo, orv::cnab::encodeDate(2024, 3, 15));
    ASSERT_EQ(l.Titulos.size(), 1);
    const TgbTitulo &t = l.Titulos[0];
    EXPECT_EQ(t.Cedente().TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente().NumeroCPFCGC, u"12345678000190"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().Banco.Codigo(), u"341"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().CodigoAgencia, u"0057"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().NumeroConta, u"12345"_qs);
    // The record has one account number and one digit, at 24 and 29, and they fill two pairs of
    // fields: the account's and the payee code's.
    EXPECT_EQ(t.Cedente().CodigoCedente, u"12345"_qs);
    EXPECT_EQ(t.Cedente().ContaBancaria().DigitoConta, u"6"_qs);
    EXPECT_EQ(t.Cedente().DigitoCodigoCedente, u"6"_qs);
    EXPECT_EQ(t.Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
    // Padding is treated in two ways: SeuNumero and the payer's name keep the blanks of their
    // columns, while the payee's name from the header arrives trimmed. Code that compares these
    // texts must allow for that.
    EXPECT_EQ(t.SeuNumero, txt(u"SEU-1"_qs, 25));
    EXPECT_EQ(t.NossoNumero, u"12345678"_qs);
    EXPECT_EQ(t.Carteira, u"109"_qs);
    EXPECT_EQ(t.FormatadoNossoNumero, u"123456780"_qs);
    EXPECT_EQ(t.OcorrenciaOriginal, u"06"_qs);
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, u"06-LIQUIDAÇÃO NORMAL"_qs);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.DataOcorrencia, orv::cnab::encodeDate(2024, 3, 14));
    EXPECT_EQ(t.DataCredito, orv::cnab::encodeDate(2024, 3, 16));
    EXPECT_EQ(t.ValorDocumento, 1025000);
    EXPECT_EQ(t.ValorPago, 1025000);            // principal 100.00 plus tariff 2.50
    EXPECT_EQ(t.ValorDespesaCobranca, 25000);
    EXPECT_EQ(t.EspecieDocumento, edDuplicataServico);
    EXPECT_EQ(t.ValorAbatimento, 10000);
    EXPECT_EQ(t.ValorDesconto, 20000);
    EXPECT_EQ(t.ValorMoraJuros, 5000);
    EXPECT_EQ(t.ValorOutrosCreditos, 30000);
    EXPECT_EQ(t.ValorOutrasDespesas, 0);
    EXPECT_EQ(t.Sacado.TipoInscricao, tiOutro);
    EXPECT_EQ(t.Sacado.Nome, txt(u"JOAO DA SILVA"_qs, 30));
    EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty());
}

TEST(Banco341Retorno, TitlesOfOnePayeeShareIt)
{
    TgbLoteCobranca l;
    QString outraAgencia = detalhe(u"06"_qs);
    // QString counts from 0, so index 17 is column 18, where the agency begins. Nothing else in
    // the record changes, which makes the agency alone the cause of a separate payee.
    outraAgencia.replace(17, 4, u"0058"_qs);
    ASSERT_TRUE(fixtures::banco("341").LerRetorno(l, {header(), detalhe(u"06"_qs), detalhe(u"02"_qs), outraAgencia, kTrailer}));
    ASSERT_EQ(l.Titulos.size(), 3);
    EXPECT_TRUE(l.Titulos[1].compartilhaCedente(l.Titulos[0]));
    EXPECT_FALSE(l.Titulos[2].compartilhaCedente(l.Titulos[1]));
    EXPECT_EQ(l.Titulos[1].Cedente().ContaBancaria().CodigoAgencia, u"0057"_qs);
    EXPECT_EQ(l.Titulos[2].Cedente().ContaBancaria().CodigoAgencia, u"0058"_qs);
    // A payee built anew for another agency must still receive the name from the header.
    EXPECT_EQ(l.Titulos[2].Cedente().Nome, u"PAPELARIA SAO JOSE LTDA"_qs);
}

TEST(Banco341Retorno, OccurrencesAndMotives)
{
    // Type, description and motive text are checked apart because they do not follow from one
    // another: 07 has neither text here, 57 has a description but the general type, and 16 is a
    // refusal whose motive 01 gives no text. Motives stand in two-character slots. In "  11    "
    // the first slot is blank, and the second must still be found.
    const struct
    {
        QString ocorrencia;
        QString motivo;
        TTipoOcorrencia tipo;
        QString descricao;
        QString descricaoMotivo;
    } cases[] = {
        {u"03"_qs, u"1422    "_qs, toRetornoRegistroRecusado, u"03-ENTRADA REJEITADA (NOTA 20 - TABELA 1)"_qs,
         u"CARTEIRA - CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)"_qs},
        {u"03"_qs, sp(8), toRetornoRegistroRecusado, u"03-ENTRADA REJEITADA (NOTA 20 - TABELA 1)"_qs, QString()},
        {u"16"_qs, u"01      "_qs, toRetornoComandoRecusado, u"16-INSTRUÇÕES REJEITADAS (NOTA 20 - TABELA 3)"_qs, QString()},
        {u"17"_qs, u"  11    "_qs, toRetornoComandoRecusado,
         u"17-ALTERAÇÃO DE DADOS REJEITADOS (NOTA 20 - TABELA 2)"_qs, u"CEP\t- CEP NÃO NUMÉRICO"_qs},
        {u"07"_qs, u"14      "_qs, toRetornoOutrasOcorrencias, QString(), QString()},
        {u"45"_qs, sp(8), toRetornoDespesasProtesto, u"45-DÉBITO MENSAL DE TARIFAS - PROTESTO"_qs, QString()},
        {u"56"_qs, sp(8), toRetornoDebitoTarifas, u"56-CUSTAS DE IRREGULARIDADE"_qs, QString()},
        {u"57"_qs, sp(8), toRetornoOutrasOcorrencias, u"57-INSTRUÇÃO CANCELADA(NOTA 20 - TABELA 8)"_qs, QString()},
    };
    for (const auto &c : cases) {
        TgbLoteCobranca l;
        fixtures::banco("341").LerRetorno(l, {header(), detalhe(c.ocorrencia, c.motivo), kTrailer});
        // Without this stop a read that yields no title would lead to indexing an empty list
        // below.
        ASSERT_EQ(l.Titulos.size(), 1);
        const TgbTitulo &t = l.Titulos[0];
        EXPECT_EQ(t.TipoOcorrencia, c.tipo) << c.ocorrencia.toStdString();
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, c.descricao);
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, c.descricaoMotivo) << c.ocorrencia.toStdString();
    }
}

TEST(Banco341Retorno, PixRecordAndCreditDate)
{
    const QString pix = sparse(400, {{1, u"3"_qs}, {2, u"  00020101021226pix  "_qs}});
    TgbLoteCobranca l;
    // The same PIX record follows both titles, but the text is expected on the one with occurrence
    // 02 and not on the one with 06. The blanks around the text inside the record are to be
    // trimmed.
    fixtures::banco("341").LerRetorno(l, {header(), detalhe(u"02"_qs, sp(8), u"  03  "_qs), pix, detalhe(u"06"_qs), pix, kTrailer});
    ASSERT_EQ(l.Titulos.size(), 2);
    EXPECT_EQ(l.Titulos[0].PixQRCode(), u"00020101021226pix"_qs);
    EXPECT_EQ(l.Titulos[0].DataCredito, l.Titulos[0].DataOcorrencia);   // blank year: the occurrence date
    EXPECT_TRUE(l.Titulos[1].PixQRCode().isEmpty());
}

TEST(Banco341Retorno, ShortFilesAndFailures)
{
    TgbLoteCobranca l;
    l.NomeArquivo = u"RET341"_qs;
    // A header and a trailer with no detail between them form a complete file: the read succeeds
    // and gives no titles.
    EXPECT_TRUE(fixtures::banco("341").LerRetorno(l, {header(), kTrailer}));
    EXPECT_TRUE(l.Titulos.isEmpty());
    // Without its trailer a file may have lost titles: it is not read as a shorter one.
    const QString incompleto = u"O arquivo está incompleto: a última linha não é o registro trailer (tipo 9)"_qs;
    // The second case has a detail before the missing trailer. The batch must still be empty
    // afterwards, so a refused file leaves no partial list of titles.
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("341").LerRetorno(l, {header()}); }), incompleto);
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("341").LerRetorno(l, {header(), detalhe(u"06"_qs)}); }), incompleto);
    EXPECT_TRUE(l.Titulos.isEmpty());
    // A 240-column line takes another path: it is accepted without a type 9 record, and the
    // batch's layout changes to match.
    EXPECT_TRUE(fixtures::banco("341").LerRetorno(l, {QString(240, u'0')}));
    EXPECT_EQ(l.LayoutArquivo, laCNAB240);

    // All these calls share the batch above, whose NomeArquivo appears in the message for a file
    // that is not a return.
    const auto ler = [&](const QStringList &linhas) { return fixtures::failure([&] { fixtures::banco("341").LerRetorno(l, linhas); }); };
    EXPECT_EQ(ler({}), u"O retorno está vazio. Não há dados para processar"_qs);
    EXPECT_EQ(ler({QString(399, u' ')}), u"Tamanho de registro inválido: 399"_qs);
    EXPECT_EQ(ler({sparse(400, {{1, u"02RETORNO01COBRANCX"_qs}})}), u"RET341 não é um arquivo de retorno de cobrança"_qs);
    // There is no trailer here or in the next case, yet the message is about the header. The
    // header is therefore checked and parsed before the missing trailer is reported, and moving
    // that check forward would change these messages.
    EXPECT_EQ(ler({header().replace(76, 3, u"001"_qs)}), u"Este não é um retorno de cobrança do banco 341 - Banco Itaú S.A."_qs);
    EXPECT_EQ(ler({header(u" 4x  "_qs)}), u"Erro na linha 1 do arquivo, posições 109 a 113: '4x' is not a valid integer value"_qs);
    EXPECT_EQ(ler({header(), detalhe(u"x1"_qs), kTrailer}), u"Erro na linha 2 do arquivo, posições 109 a 110: 'x1' is not a valid integer value"_qs);
    // A blank code is no code 0 ("outras ocorrências"): the bank never sends one.
    EXPECT_EQ(ler({header(), detalhe(u"  "_qs), kTrailer}), u"Erro na linha 2 do arquivo, posições 109 a 110: '  ' is not a valid integer value"_qs);
    // Calling the 400-column reader by its name skips the choice by line length in LerRetorno. The
    // line has the right 19 opening characters and one blank, so its length of 20 is what fails.
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("341").leitor(QLatin1String("LerRetornoCNAB400"))(l, {QString(20, u' ').replace(0, 19, u"02RETORNO01COBRANCA"_qs)}); }),
              u"Tamanho de registro diferente de 400 bytes. Tamanho = 20 bytes"_qs);
}

TEST(Banco341LerRemessa, ReadsBackTheDefaultLayout)
{
    TgbTitulo t = fixtures::titulo(u"341"_qs);
    t.editarCedente().NumeroCPFCGC = u"12345678000190"_qs;
    t.editarCedente().editarContaBancaria().CodigoAgencia = u"57"_qs;
    t.editarCedente().editarContaBancaria().NumeroConta = u"12345"_qs;
    t.editarCedente().editarContaBancaria().DigitoConta = u"6"_qs;
    t.NossoNumero = u"12345678"_qs;
    t.NumeroDocumento = u"NF-1001234"_qs;
    t.Carteira = u"109"_qs;
    t.ValorDocumento = 10000000;     // 1000.00
    t.ValorMoraJuros = 200;          // written 1000.00 × 0.02 = 20, read back as 0.20
    t.ValorMoraMulta = 10000;
    // The copy differs from the first title in its CHAVE_PIX parameter alone, so the different
    // occurrence read back for it below comes from that parameter.
    TgbTitulo pix = t;
    pix.Parametros = u"CHAVE_PIX=k"_qs;
    TgbLoteCobranca escrito;
    escrito.DataArquivo = fixtures::k29022024;
    escrito.Titulos = {t, pix};
    QStringList remessa;
    fixtures::banco("341").GerarRemessa(escrito, remessa);

    TgbLoteCobranca l;
    ASSERT_TRUE(fixtures::banco("341").LerRemessa(l, remessa));
    EXPECT_EQ(l.DataArquivo, fixtures::k29022024);
    ASSERT_EQ(l.Titulos.size(), 2);
    const TgbTitulo &r = l.Titulos[0];
    // The round trip loses data: the number 12345678 set above does not come back, and NF-1001234
    // returns cut to its first eight characters.
    EXPECT_TRUE(r.NossoNumero.isEmpty());
    EXPECT_EQ(r.NumeroDocumento, u"NF-10012"_qs);
    EXPECT_EQ(r.Sacado.Nome, txt(u"JOAO DA SILVA"_qs, 40));
    EXPECT_EQ(r.Sacado.Endereco.Rua, txt(u"RUA DAS FLORES 100 APTO 12"_qs, 40));
    EXPECT_EQ(r.Sacado.Endereco.CEP(), u"01310100"_qs);
    EXPECT_EQ(r.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(r.Sacado.NumeroCPFCGC, u"00012345678901"_qs);
    EXPECT_EQ(r.ValorMoraJuros, 2000);
    EXPECT_EQ(r.ValorDocumento, 10000000);
    EXPECT_EQ(r.DataVencimento, fixtures::k29022024);
    EXPECT_EQ(r.DataDocumento, fixtures::k01012024);
    EXPECT_EQ(r.Carteira, u"109"_qs);
    EXPECT_EQ(r.TipoOcorrencia, toRemessaRegistrar);
    // The code read back equals the account number set above, as in the return file.
    EXPECT_EQ(r.Cedente().CodigoCedente, u"12345"_qs);
    EXPECT_EQ(l.Titulos[1].TipoOcorrencia, toRemessaOutrasOcorrencias);   // the PIX code 71

    l.NomeArquivo = u"REM341"_qs;
    // A return header is a well-formed 400-column line, so the refusal rests on its opening text
    // and not on its length.
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("341").LerRemessa(l, {header(), kTrailer}); }),
              u"REM341 não é um arquivo de remessa de cobrança"_qs);
    EXPECT_EQ(fixtures::failure([&] { fixtures::banco("341").LerRemessa(l, {}); }),
              u"A remessa está vazia. Não há dados para processar"_qs);

    TgbTitulo anexo = t;
    anexo.Carteira = u"102"_qs;
    // The batch l held two titles after the first read, so the empty list at the end also shows
    // that titles from an earlier read do not survive.
    escrito.Titulos = {anexo};
    fixtures::banco("341").GerarRemessa(escrito, remessa);
    fixtures::banco("341").LerRemessa(l, remessa);
    EXPECT_TRUE(l.Titulos.isEmpty());   // Anexo A details begin with "6"
}

} // namespace
