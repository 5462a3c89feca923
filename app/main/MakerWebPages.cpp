/*
 * Builds the addresses of the maker's pages and hands them to OrvOpenURL. The two pages that carry
 * company data first go through openWithCompany, which reads the row in a transaction of its own
 * and passes it to a callback that builds the address. The settled callback travels along by
 * reference, so that either the opened page or the error path takes it, not both.
 */
#include "app/main/MakerWebPages.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmIBSQL.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/OrvRun.h"
#include "app/main/ZazaProgram.h"

#include <QtCore/QUrl>

#include <utility>

namespace {

QString page(const char16_t *host, const QString &path)
{
    return QStringLiteral("https://") + QString::fromUtf16(host) + u'/' + path;
}

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The company's e-mail, a global parameter of module 1.
QString companyEmail(TClsDBDataModule &module)
{
    return module.GetUserParam(QStringLiteral("DADOS_EMAIL"), QString(), QStringLiteral("1"));
}

// `open` takes `settled` over when it gets as far as opening the page.
template <class Open>
void openWithCompany(TClsDBDataModule &module, MakerWebPages::Settled &settled, Open open)
{
    // The callback runs inside the try as well, so a failure while reading the e-mail or building
    // the address ends in the same handler as a failed company read.
    try {
        open(MakerWebPages::ReadCompanyData(module));
    } catch (const std::exception &error) {
        // Settled is still set only if the callback had not yet handed it to OrvOpenURL. It is
        // emptied as it is called, and called before the error is handled.
        if (settled)
            std::exchange(settled, nullptr)();
        module.HandleException(&module, error);
    }
}

} // namespace

MakerWebPages::CompanyData MakerWebPages::ReadCompanyData(TClsDBDataModule &module)
{
    TOrvIBTransaction transaction;
    transaction.setDefaultDatabase(module.dbMain);
    transaction.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    transaction.startTransaction();
    CompanyData company;
    try {
        // Declared inside the try, so the query is destroyed before either rollback ends the
        // transaction it uses.
        TCmIBSQL query;
        query.setDatabase(module.dbMain);
        query.setTransaction(&transaction);
        query.setSql(QStringLiteral("select RAZAO_SOCIAL, CNPJ, TELEFONE from DADOS_EMPRESA where ID = 1"));
        query.execQuery();
        // Without a row 1 the three texts stay empty and the page still opens.
        if (!query.eof()) {
            company.razaoSocial = query.value(QStringLiteral("RAZAO_SOCIAL")).toString();
            company.cnpj = query.value(QStringLiteral("CNPJ")).toString();
            company.telefone = query.value(QStringLiteral("TELEFONE")).toString();
        }
        query.close();
    } catch (...) {
        transaction.rollback();
        throw;
    }
    // Nothing was written, so a rollback is enough to end the transaction.
    transaction.rollback();
    return company;
}

QString MakerWebPages::SupportPage()
{
    return page(ZazaProgram::MakerWebSite, QStringLiteral("suporte.php"));
}

QString MakerWebPages::SuggestionPage(const CompanyData &company, const QString &email)
{
    return page(ZazaProgram::MakerWebSite, QStringLiteral("sugestao.php")) + QStringLiteral("?empresa=")
           + encoded(company.razaoSocial) + QStringLiteral("&email=") + encoded(email) + QStringLiteral("&telefone=")
           + encoded(company.telefone) + QStringLiteral("&documento=") + encoded(company.cnpj);
}

QString MakerWebPages::ExtraServicesPage(const CompanyData &company)
{
    const QString address = page(ZazaProgram::MakerSystemsServer, QStringLiteral("contratar.php"));
    // An empty CNPJ leaves the whole query string out instead of sending an empty parameter.
    return company.cnpj.isEmpty() ? address : address + QStringLiteral("?cnpj=") + encoded(company.cnpj);
}

QString MakerWebPages::HomePage()
{
    return page(ZazaProgram::MakerWebSite, QString());
}

void MakerWebPages::OpenSupport(Settled settled)
{
    OrvOpenURL(SupportPage(), std::move(settled));
}

void MakerWebPages::OpenSuggestion(TClsDBDataModule &module, Settled settled)
{
    openWithCompany(module, settled, [&](const CompanyData &company) {
        const QString page = SuggestionPage(company, companyEmail(module));
        OrvOpenURL(page, std::exchange(settled, nullptr));
    });
}

void MakerWebPages::OpenExtraServices(TClsDBDataModule &module, Settled settled)
{
    openWithCompany(module, settled,
                    [&](const CompanyData &company) { OrvOpenURL(ExtraServicesPage(company), std::exchange(settled, nullptr)); });
}

void MakerWebPages::OpenHomePage(Settled settled)
{
    OrvOpenURL(HomePage(), std::move(settled));
}
