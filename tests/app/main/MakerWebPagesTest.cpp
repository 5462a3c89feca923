/*
 * Checks the web addresses in two steps. The first test builds them from hand-made company data
 * and compares the full text, so parameter order and encoding both count. The second lets the
 * commands read the company from the demo database and catches the resulting addresses in a
 * recording opener, so no browser starts; it then closes the database to follow the failure path.
 */
#include "app/main/MakerWebPages.h"
#include "tests/app/common/RecordingOpener.h"
#include "tests/support/DemoDatabase.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using MakerWebPages::CompanyData;

TEST(MakerWebPages, AddressesWithEveryValuePercentEncoded)
{
    // The name holds characters that would break a query: a bare & would start another parameter
    // and a bare # would cut the rest off. They must arrive as %26 and %23, the space as %20, and
    // ã as its two UTF-8 bytes, %C3%A3.
    const CompanyData company{"Pão & Cia #1 Ltda", "08.417.526/0001-83", "3272-4400"};
    EXPECT_EQ(MakerWebPages::SuggestionPage(company, "contato@pao.com.br"),
              "https://www.orvsolucoes.example/sugestao.php?empresa=P%C3%A3o%20%26%20Cia%20%231%20Ltda"
              "&email=contato%40pao.com.br&telefone=3272-4400&documento=08.417.526%2F0001-83");
    EXPECT_EQ(MakerWebPages::ExtraServicesPage(company),
              "https://sistemas.orvsolucoes.example/contratar.php?cnpj=08.417.526%2F0001-83");

    // Without a CNPJ: no query for the services, an empty value for the suggestion.
    const CompanyData noCnpj{"Contabilidade Horizonte Ltda", "", ""};
    EXPECT_EQ(MakerWebPages::ExtraServicesPage(noCnpj), "https://sistemas.orvsolucoes.example/contratar.php");
    EXPECT_TRUE(MakerWebPages::SuggestionPage(noCnpj, "").endsWith("&email=&telefone=&documento="));

    EXPECT_EQ(MakerWebPages::SupportPage(), "https://www.orvsolucoes.example/suporte.php");
    EXPECT_EQ(MakerWebPages::HomePage(), "https://www.orvsolucoes.example/");
}

TEST(MakerWebPages, CommandsReadTheCompanyAndOpenTheBrowser)
{
    QTemporaryDir programDir;
    qputenv("ORV_PROGRAM_DIR", QFile::encodeName(programDir.path()));
    auto db = std::make_unique<DemoDatabase>();
    TClsDBDataModule *main = db->module();
    auto opener = std::make_shared<RecordingOpener>();
    const auto old = orv::ShellOpener::install(opener);

    MakerWebPages::OpenSuggestion(*main);
    MakerWebPages::OpenExtraServices(*main);
    // An assertion, since the lines below index both requests.
    ASSERT_EQ(opener->requests.size(), 2);
    EXPECT_EQ(opener->requests[0].file, "https://www.orvsolucoes.example/sugestao.php?empresa=Contabilidade%20Horizonte"
                                        "%20Ltda&email=contato%40horizontecontabil.com.br&telefone=3272-4400"
                                        "&documento=08.417.526%2F0001-83");
    EXPECT_EQ(opener->requests[1].file, "https://sistemas.orvsolucoes.example/contratar.php?cnpj=08.417.526%2F0001-83");
    EXPECT_FALSE(main->trMain->active());   // the main transaction was not used

    // A failed read goes to the error handling and opens nothing.
    int reported = 0;
    main->OnError = [&](QObject *, const std::exception &, const QList<TLogErrorDataBase> &) { ++reported; };
    // Closing the connection makes the next read fail; the request count must then stay at the 2
    // from before.
    main->dbMain->close();
    MakerWebPages::OpenSuggestion(*main);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(opener->requests.size(), 2);

    orv::ShellOpener::install(old);
    // The error handler holds a reference to the local counter, so the database module goes while
    // that counter still exists.
    db.reset();
    qunsetenv("ORV_PROGRAM_DIR");
}

} // namespace
