#include "boleto/core/BoletoError.h"
#include "boleto/core/CnabFile.h"

#include <QtCore/QTemporaryDir>

#include "tests/boleto/TestSupport.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

namespace {

TEST(CnabFile, ReadsAnyLineEnd)
{
    const struct
    {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"AB\r\nCD\r\n", {u"AB"_qs, u"CD"_qs}},
        {"AB\nCD\n", {u"AB"_qs, u"CD"_qs}},
        {"AB\r\nCD", {u"AB"_qs, u"CD"_qs}},
        {"AB\r\n\r\nCD\r\n", {u"AB"_qs, QString(), u"CD"_qs}},
        {"", {}},
        {"S\xC3O \x80\r\n", {u"SÃO €"_qs}},
        // Windows programs often end a file with empty lines or an end-of-file character
        // (Ctrl-Z): neither is a record. Among the records both stay, for a reader to refuse.
        {"AB\r\nCD\r\n\r\n", {u"AB"_qs, u"CD"_qs}},
        {"AB\nCD\n\n\n", {u"AB"_qs, u"CD"_qs}},
        {"AB\r\nCD\r\n\x1A", {u"AB"_qs, u"CD"_qs}},
        {"AB\r\nCD\x1A", {u"AB"_qs, u"CD"_qs}},
        {"AB\r\nCD\r\n\r\n\x1A\r\n", {u"AB"_qs, u"CD"_qs}},
        {"\x1A", {}},
        {"\r\n\r\n", {}},
        {"AB\r\n\x1A\r\nCD\r\n", {u"AB"_qs, u"\x1A"_qs, u"CD"_qs}},
        {"A\x1A\r\nCD\r\n", {u"A\x1A"_qs, u"CD"_qs}},
        {"AB\r\nCD\x1A\x1A", {u"AB"_qs, u"CD\x1A"_qs}},   // one end-of-file character, the last
    };
    for (const auto &c : cases)
        EXPECT_EQ(orv::CnabFile::parse(c.bytes), c.lines) << c.bytes.toStdString();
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
        orv::CnabFile::write(path, QStringList(10, QString(400, u'1')));
        FAIL() << "a remittance cut short was reported as written";
    } catch (const orv::BoletoError &e) {
        EXPECT_TRUE(e.message().startsWith(u"Não foi possível gravar o arquivo "_qs)) << e.message().toStdString();
    }
    EXPECT_EQ(orv::CnabFile::read(path), old);
}

TEST(CnabFile, MissingFileFailsInPortuguese)
{
    try {
        orv::CnabFile::read(u"/nonexistent/retorno.ret"_qs);
        FAIL();
    } catch (const orv::BoletoError &e) {
        EXPECT_TRUE(e.message().startsWith(u"Não foi possível abrir o arquivo /nonexistent/retorno.ret"_qs));
    }
}

} // namespace
