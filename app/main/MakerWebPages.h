#pragma once

#include <QtCore/QString>

#include <functional>

class TClsDBDataModule;

// The maker's web pages the main window opens in the browser: support, suggestion, extra
// services and the home page. The suggestion and extra-services pages carry the company's
// data, read from its row with a query of their own (the shared company dataset stays as
// its other users left it). Every value put into an address is percent-encoded.
namespace MakerWebPages {

struct CompanyData
{
    QString razaoSocial;
    QString cnpj;
    QString telefone;
};

// The company row (DADOS_EMPRESA, ID 1) in a short read-only transaction of its own.
CompanyData ReadCompanyData(TClsDBDataModule &module);

QString SupportPage();
QString SuggestionPage(const CompanyData &company, const QString &email);
QString ExtraServicesPage(const CompanyData &company);
QString HomePage();

// The menu commands: open the page; a failed read of the company goes to the application's
// error handling and opens nothing. `settled` is told once the page is no longer being opened
// (OrvOpenURL).
using Settled = std::function<void()>;
void OpenSupport(Settled settled = {});
void OpenSuggestion(TClsDBDataModule &module, Settled settled = {});
void OpenExtraServices(TClsDBDataModule &module, Settled settled = {});
void OpenHomePage(Settled settled = {});

} // namespace MakerWebPages
