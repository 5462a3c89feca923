/*
 * Runs the separate program that makes the demo database and checks its result by querying it. The
 * program is started twice on one path, to show that it creates the file once and then leaves it
 * untouched. The remaining checks compare schema versions, row counts and links between tables
 * with fixed expectations, so a change to the sample data must be matched here. Taxpayer numbers
 * are recomputed with a small validator that has a test of its own.
 */
#include "tests/support/QtPrinters.h"
#include "tests/support/TemporaryFolder.h"

#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBSQL.h"
#include "platform/firebird/IBTransaction.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

namespace {

// Returns the first column of each row as text, in query order. Each call runs in a transaction of
// its own, and the query is closed before the commit. The database must already be open.
QStringList texts(orv::IBDatabase &db, const QString &sql)
{
    orv::IBTransaction tr;
    tr.setDefaultDatabase(&db);
    tr.startTransaction();
    orv::IBSQL q;
    q.setDatabase(&db);
    q.setTransaction(&tr);
    q.setSql(sql);
    q.execQuery();
    QStringList rows;
    for (; !q.eof(); q.next())
        rows << q.value(0).toString();
    q.close();
    tr.commit();
    return rows;
}

// Brazilian taxpayer numbers: 11 digits (CPF) or 14 (CNPJ), both with two modulo-11 check
// digits; punctuation is ignored.
bool validTaxpayerNumber(QString number)
{
    number.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // Weighted sum modulo 11, where a rest of 0 or 1 gives digit 0. For 123.456.789-09 the first
    // nine digits with weights 10 to 2 sum to 210, rest 1, digit 0. The first ten with weights 11
    // to 2 sum to 255, rest 2, digit 9.
    const auto checkDigit = [&](int length, const QList<int> &weights) {
        int sum = 0;
        for (int i = 0; i < length; ++i)
            sum += number.at(i).digitValue() * weights.at(i);
        const int rest = sum % 11;
        return rest < 2 ? 0 : 11 - rest;
    };
    if (number.size() == 11) {
        // The list is for the second check digit, which also covers the first one. Dropping the
        // leading weight leaves those for the first digit, so one list serves both.
        const QList<int> w{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
        return checkDigit(9, w.mid(1)) == number.at(9).digitValue() && checkDigit(10, w) == number.at(10).digitValue();
    }
    if (number.size() == 14) {
        // Same scheme with weights that restart at 9 after reaching 2. For 11.222.333/0001-81 the
        // sums are 102, rest 3, digit 8, and then 120, rest 10, digit 1.
        const QList<int> w{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        return checkDigit(12, w.mid(1)) == number.at(12).digitValue() && checkDigit(13, w) == number.at(13).digitValue();
    }
    return false;
}

TEST(DemoDatabase, TaxpayerCheckRejectsAWrongDigit)
{
    for (const char *good : {"123.456.789-09", "11.222.333/0001-81", "28461593006"})
        EXPECT_TRUE(validTaxpayerNumber(QString::fromLatin1(good))) << good;
    // The cases fail at different points: a wrong last digit in both formats, then
    // 12.345.678/0001-90, whose first check digit is right but whose second would have to be 5,
    // and finally a number of ten digits, which fits neither length.
    for (const char *bad : {"123.456.789-08", "11.222.333/0001-80", "12.345.678/0001-90", "1234567890"})
        EXPECT_FALSE(validTaxpayerNumber(QString::fromLatin1(bad))) << bad;
}

// Waits up to two minutes for the program. A non-zero exit is reported with its error output,
// through ADD_FAILURE because the fatal assertions cannot be used in a function that returns a
// value.
int runMaker(const QString &path)
{
    QProcess maker;
    maker.start(QStringLiteral(ORV_TEST_BIN_DIR "/orv-demodb"), {path});
    maker.waitForFinished(120000);
    if (maker.exitCode() != 0)
        ADD_FAILURE() << maker.readAllStandardError().toStdString() << maker.errorString().toStdString();
    return maker.exitCode();
}

// The generator query near the end passes a step of 0, which reads the current value without
// advancing it. With eight clients in the sample the generator stands at 8, so the next client
// gets 9 and does not collide.
TEST(DemoDatabase, MadeOnceWithTheWholeSchemaAndAnOfficesData)
{
    // The checks below look at the file itself, which works only when the database is on this
    // machine.
    if (!orv::test::serverHost().isEmpty())
        GTEST_SKIP() << "the demo database is a local file";
    orv::test::TemporaryFolder folder;
    const QString path = folder.filePath("orv.gdb");
    ASSERT_EQ(runMaker(path), 0);
    ASSERT_TRUE(QFileInfo::exists(path));
    // Taken before the second run, so that any write by that run would show as a later time.
    const QDateTime made = QFileInfo(path).lastModified();
    EXPECT_EQ(runMaker(path), 0);  // an existing database is left alone
    EXPECT_EQ(QFileInfo(path).lastModified(), made);

    orv::IBDatabase db;
    db.setDatabaseName(path);
    db.setParams(orv::test::connectParams());
    db.open();
    EXPECT_EQ(texts(db, "select SCRIPT || ' ' || NUMERO from VERSAO order by ID"),
              (QStringList{"COMMON.SQL 1.10", "VODA.SQL 1.01", "WEBSERVER.SQL 2"}));
    EXPECT_EQ(texts(db, "select RAZAO_SOCIAL from DADOS_EMPRESA where ID = 1"), QStringList{"Contabilidade Horizonte Ltda"});
    // Couriers of module 10 with open protocols of their own, and open protocols of nobody.
    EXPECT_EQ(texts(db, "select u.USUARIO || ' ' || count(p.ID) from USUARIO u join USUARIO_MODULO m on m.USUARIOID = u.ID "
                        "and m.MODULOID = 10 left join PROTOCOLODIGI p on p.VODA_PORTADORID = u.ID and p.STATUS = 1 "
                        "where u.SUPERVISOR = 'F' group by u.USUARIO order by u.USUARIO"),
              (QStringList{"CARLOS 2", "JOSIANE 2", "MARCOS 2"}));
    // Null and 0 both mean that no courier is assigned, so the coalesce counts them together.
    EXPECT_EQ(texts(db, "select count(*) from PROTOCOLODIGI where STATUS = 1 and coalesce(VODA_PORTADORID, 0) = 0"),
              QStringList{"4"});
    EXPECT_EQ(texts(db, "select count(*) from PROTOCOLODIGI p where STATUS = 1 and not exists "
                        "(select 1 from PROTOCOLODIGI_DOC d where d.PROTOCOLODIGIID = p.ID)"),
              QStringList{"0"});
    // Counting a column skips nulls: three of the eight clients have a PST_ENDERECO.
    EXPECT_EQ(texts(db, "select count(PST_ENDERECO) || ' ' || count(*) from CLIENTE"), QStringList{"3 8"});
    // The lists and the receipt know a protocol for somebody who is not a client by "T".
    EXPECT_EQ(texts(db, "select ID || ' ' || NAO_CLIENTE || ' ' || coalesce(CLIENTEID, 0) from PROTOCOLODIGI "
                        "where NAO_CLIENTE <> 'F' or NOME_NC is not null or CLIENTEID is null"),
              QStringList{"9 T 0"});
    EXPECT_EQ(texts(db, "select count(*) from ROTEIRO_CLIENTE"), QStringList{"8"});
    // The receipt's second phone and e-mail, read the way the main module reads them.
    EXPECT_EQ(texts(db, "select VALOR from GETPARAMS('', '', '1', 'DADOS_EMAIL', 0, 0)"),
              QStringList{"contato@horizontecontabil.com.br"});
    EXPECT_EQ(texts(db, "select VALOR from GETPARAMS('', '', '10', 'DADOS_DDD_FAX', 0, 0)"), QStringList{"11"});
    // The sample reads as real data: taxpayer numbers pass their check digits.
    const QStringList numbers = texts(db, "select CNPJ_CPF from CLIENTE union all select CNPJ from DADOS_EMPRESA");
    // Eight clients and the office itself. The query uses union all, so equal numbers would not be
    // merged and the count would hold.
    EXPECT_EQ(numbers.size(), 9);
    for (const QString &number : numbers)
        EXPECT_TRUE(validTaxpayerNumber(number)) << number.toStdString();
    // Generators continue after the sample rows.
    EXPECT_EQ(texts(db, "select gen_id(GEN_CLIENTE_ID, 0) || ' ' || gen_id(GEN_PROTOCOLODIGI_ID, 0) from RDB$DATABASE"),
              QStringList{"8 11"});
    db.close();
}

} // namespace
