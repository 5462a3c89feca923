/*
 * Runs the web server check against the fixture's database and looks at its two effects: a notice
 * to the user when the recorded web server version is too old, and the update checker being
 * switched to POST when the company has a CNPJ. Each test changes a row, runs the check with a
 * fresh checker and then reads the presenter or the checker.
 */
#include "CmLib/core/data/OrvIBDatabase.h"
#include "app/startup/WebServerVersionCheck.h"
#include "app/update/CmAutoUpdateWarning.h"
#include "tests/app/startup/DeploymentFixture.h"

namespace {

class WebServerCheck : public DeploymentTest
{
protected:
    void run(TCmAutoUpdateWarning &checker)
    {
        // A local copy of the pointer, so the lambda captures just the module and not the whole
        // fixture.
        TClsDBDataModule *module = main;
        WebServerVersionCheck([module] { return module->OpenPrivateConnection(); }, requests).Run(checker);
    }
};

TEST_F(WebServerCheck, TellsOfAnOlderWebServer)
{
    const QString notice = "Atenção!: Uma nova versão do \"Orv Web Server\" já está disponível.\n\n"
                           "Para  usufruir  todos  os  novos  recursos da ferramenta, acesse  a  pasta  de\n"
                           "instalação do mesmo e execute o aplicativo \"Auto.exe\".\n"
                           "Qualquer dúvida para atualizar o \"Orv Web Server\" entre em contato com  a\n"
                           "nossa equipe de suporte.";
    struct Case { const char *numero; bool told; };
    // Told for anything that is not a whole number of at least 2: "1" is too low, "2.1" and "" are
    // not whole numbers, and the last case has no row. "10" stays silent, which shows a comparison
    // by number, as in text order "10" comes before "2".
    const Case cases[] = {{"2", false}, {"10", false}, {"1", true}, {"", true}, {"2.1", true}, {nullptr, true}};
    for (const Case &c : cases) {
        db.exec({c.numero ? QString("update or insert into VERSAO (ID, SCRIPT, NUMERO) values (200, 'WEBSERVER.SQL', '%1')")
                                .arg(c.numero)
                          : QString("delete from VERSAO where ID = 200")});
        // The presenter keeps its requests across the cases, so only the growth counts.
        const qsizetype before = presenter->requests().size();
        TCmAutoUpdateWarning checker;
        run(checker);
        EXPECT_EQ(presenter->requests().size() - before, c.told ? 1 : 0) << (c.numero ? c.numero : "no row");
        if (c.told) {
            EXPECT_EQ(messages().last(), notice);
            EXPECT_EQ(presenter->requests().last().icon, orv::MessageIcon::Information);
        }
    }
}

TEST_F(WebServerCheck, ACompanyWithACnpjAsksTheFeedByPost)
{
    TCmAutoUpdateWarning withCnpj;
    run(withCnpj);
    EXPECT_TRUE(withCnpj.UsePost());

    // Without a CNPJ there is nothing to send as a form, so the checker stays with GET.
    db.exec({"update DADOS_EMPRESA set CNPJ = null"});
    TCmAutoUpdateWarning without;
    run(without);
    EXPECT_FALSE(without.UsePost());
    EXPECT_TRUE(messages().isEmpty());   // the demo's web server is current
}

} // namespace
