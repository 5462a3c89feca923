/*
 * Checks how CNAB files go between bytes on disk and lists of text lines, and what a reader is
 * handed from them. Parsing keeps each line as found, trailing blanks and Ctrl-Z included; the
 * reader wrapper does the trimming, so the first test runs the same bytes through both and
 * compares the two results. The remaining tests write to a temporary directory and read back, or
 * provoke a failure and check the start of its Portuguese message.
 */
#include "boleto/core/BoletoError.h"
#include "boleto/core/CnabFile.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/OperacaoLeitura.h"

#include <QtCore/QTemporaryDir>

#include "tests/boleto/TestSupport.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

namespace {

// Global because guardar is handed over as a plain function pointer and can capture nothing; each
// case must reset it before its read.
QStringList dados;

// A reader that keeps the lines it is given.
bool guardar(TgbLoteCobranca &, const QStringList &linhas)
{
    dados = linhas;
    return true;
}

// The file's lines as it holds them, whatever its line ends; a reader is given them without the
// empty lines and the end-of-file character (Ctrl-Z) Windows programs leave after the last record,
// dropped once. Among the records both stay, for the reader to refuse.
TEST(CnabFile, ReadsAnyLineEnd)
{
    const struct
    {
        // Windows-1252 bytes, not UTF-8: C3 alone is Ã and 80 is €.
        QByteArray bytes;
        QStringList lines;
        QStringList records;   // what a reader gets
    } cases[] = {
        {"AB\r\nCD\r\n", {u"AB"_qs, u"CD"_qs}, {u"AB"_qs, u"CD"_qs}},
        {"AB\nCD\n", {u"AB"_qs, u"CD"_qs}, {u"AB"_qs, u"CD"_qs}},
        {"AB\r\nCD", {u"AB"_qs, u"CD"_qs}, {u"AB"_qs, u"CD"_qs}},
        {"AB\r\n\r\nCD\r\n", {u"AB"_qs, QString(), u"CD"_qs}, {u"AB"_qs, QString(), u"CD"_qs}},
        {"", {}, {}},
        {"S\xC3O \x80\r\n", {u"SÃO €"_qs}, {u"SÃO €"_qs}},
        {"AB\r\nCD\r\n\r\n", {u"AB"_qs, u"CD"_qs, QString()}, {u"AB"_qs, u"CD"_qs}},
        {"AB\nCD\n\n\n", {u"AB"_qs, u"CD"_qs, QString(), QString()}, {u"AB"_qs, u"CD"_qs}},
        {"AB\r\nCD\r\n\x1A", {u"AB"_qs, u"CD"_qs, u"\x1A"_qs}, {u"AB"_qs, u"CD"_qs}},
        {"AB\r\nCD\x1A", {u"AB"_qs, u"CD\x1A"_qs}, {u"AB"_qs, u"CD"_qs}},
        {"AB\r\nCD\r\n\r\n\x1A\r\n", {u"AB"_qs, u"CD"_qs, QString(), u"\x1A"_qs}, {u"AB"_qs, u"CD"_qs}},
        {"\x1A", {u"\x1A"_qs}, {}},
        {"\r\n\r\n", {QString(), QString()}, {}},
        {"AB\r\n\x1A\r\nCD\r\n", {u"AB"_qs, u"\x1A"_qs, u"CD"_qs}, {u"AB"_qs, u"\x1A"_qs, u"CD"_qs}},
        {"A\x1A\r\nCD\r\n", {u"A\x1A"_qs, u"CD"_qs}, {u"A\x1A"_qs, u"CD"_qs}},
        {"AB\r\nCD\x1A\x1A", {u"AB"_qs, u"CD\x1A\x1A"_qs}, {u"AB"_qs, u"CD\x1A"_qs}},   // one, the last
        {"AB\r\n\x1A\r\n\x1A", {u"AB"_qs, u"\x1A"_qs, u"\x1A"_qs}, {u"AB"_qs, u"\x1A"_qs}},
    };
    const OperacaoLeitura leitor(&guardar);
    for (const auto &c : cases) {
        const QStringList lines = orv::CnabFile::parse(c.bytes);
        EXPECT_EQ(lines, c.lines) << c.bytes.toStdString();
        TgbLoteCobranca lote;
        // A marker no case expects: if the reader were not called, the marker would stay and the
        // comparison fail, even where the expected records are empty.
        dados = {u"nada"_qs};
        leitor(lote, lines);
        EXPECT_EQ(dados, c.records) << c.bytes.toStdString();
    }
}

TEST(CnabFile, WritesWindows1252WithCrLf)
{
    EXPECT_EQ(orv::CnabFile::serialize({u"AÇ"_qs, u"B"_qs}), QByteArray("A\xC7\r\nB\r\n"));

    QTemporaryDir dir;
    const QString path = dir.filePath(u"remessa.rem"_qs);
    const QStringList lines{QString(400, u'1'), u"JOSÉ"_qs};
    orv::CnabFile::write(path, lines);
    EXPECT_EQ(orv::CnabFile::read(path), lines);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Two records, each with its CR LF: 400 + 2 and 4 + 2, 408 bytes. É takes one byte; in UTF-8
    // the file would be one byte longer.
    EXPECT_EQ(file.size(), 400 + 2 + 4 + 2);
}

TEST(CnabFile, AFileCutShortByAFullDiskFailsAndKeepsTheOldOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"remessa.rem"_qs);
    const QStringList old{u"ANTIGA"_qs};
    orv::CnabFile::write(path, old);
    try {
        const orv::test::FileSizeLimit full(1000);
        // Ten lines of 402 bytes make 4020, well past the 1000 allowed, so the write cannot
        // complete.
        orv::CnabFile::write(path, QStringList(10, QString(400, u'1')));
        FAIL() << "a remittance cut short was reported as written";
    } catch (const orv::BoletoError &e) {
        EXPECT_TRUE(e.message().startsWith(u"Não foi possível gravar o arquivo "_qs)) << e.message().toStdString();
    }
    // Reached only after the write has thrown, since FAIL returns from the test; by then the limit
    // object has been destroyed.
    EXPECT_EQ(orv::CnabFile::read(path), old);
}

TEST(CnabFile, MissingFileFailsInPortuguese)
{
    try {
        orv::CnabFile::read(u"/nonexistent/retorno.ret"_qs);
        FAIL();
    } catch (const orv::BoletoError &e) {
        // Only the beginning is compared, so text after the path may vary.
        EXPECT_TRUE(e.message().startsWith(u"Não foi possível abrir o arquivo /nonexistent/retorno.ret"_qs));
    }
}

} // namespace
