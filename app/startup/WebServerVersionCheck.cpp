/*
 * Reads two values through a private connection and acts on them in two ways: the CNPJ prepares
 * the update checker's form, and the version number decides whether a notice is shown. Run() must
 * therefore come before the checker's request. The database is closed before the notice, which
 * blocks the job until it is answered.
 */
#include "app/startup/WebServerVersionCheck.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmIBSQL.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/framework/MessagePresenter.h"
#include "app/startup/MainThreadRequests.h"
#include "app/update/CmAutoUpdateWarning.h"
#include "platform/rtl/StrConvert.h"

namespace {

// The first version of the web server the program works with.
constexpr int currentWebServer = 2;

const QString noticeText = QStringLiteral(
    "Uma nova versão do \"Orv Web Server\" já está disponível.\n\n"
    "Para  usufruir  todos  os  novos  recursos da ferramenta, acesse  a  pasta  de\n"
    "instalação do mesmo e execute o aplicativo \"Auto.exe\".\n"
    "Qualquer dúvida para atualizar o \"Orv Web Server\" entre em contato com  a\n"
    "nossa equipe de suporte.");

// The first column of the first row; empty without a row.
QString firstValue(TOrvIBDatabase *database, const QString &select, const QString &column)
{
    TCmIBSQL statement;
    statement.setDatabase(database);
    statement.setTransaction(database->defaultTransaction());
    statement.setSql(select);
    statement.execQuery();
    // The value is copied out before the statement closes. A missing row and an empty column both
    // come back as empty text.
    const QString value = statement.eof() ? QString() : statement.value(column).toString();
    statement.close();
    return value;
}

} // namespace

WebServerVersionCheck::WebServerVersionCheck(ConnectionFactory openPrivateConnection, const MainThreadRequests &requests)
    : m_openPrivateConnection(std::move(openPrivateConnection))
    , m_requests(requests)
{
}

void WebServerVersionCheck::Run(TCmAutoUpdateWarning &checker)
{
    std::unique_ptr<TOrvIBDatabase> database = m_openPrivateConnection();
    const QString number = firstValue(database.get(), QStringLiteral("select NUMERO from VERSAO where ID = 200"),
                                      QStringLiteral("NUMERO"));
    // Missing or unreadable numbers count as 0, so they bring up the notice just as "1" does; "2"
    // does not.
    const bool outdated = orv::strToIntDef(number, 0) < currentWebServer;
    const QString cnpj = firstValue(database.get(), QStringLiteral("select * from DADOS_EMPRESA\nwhere ID = 1"),
                                    QStringLiteral("CNPJ"));
    // Without a CNPJ the checker is left untouched and its request stays a plain GET.
    if (!cnpj.isEmpty()) {
        checker.SetUsePost(true);
        checker.AddFormField(QStringLiteral("CNPJ"), cnpj);
        checker.AddFormField(QStringLiteral("ENVIADO"), QStringLiteral("nao"));
        checker.AddFormField(QStringLiteral("MODULO"), QStringLiteral("VODA"));
    }
    // Both values are plain strings by now, so no connection stays open while the user reads the
    // notice.
    TClsDBDataModule::ClosePrivateConnection(std::move(database), false);

    if (outdated) {
        orv::MessageRequest notice;
        notice.caption = QStringLiteral("Atenção!");
        notice.text = noticeText;
        notice.icon = orv::MessageIcon::Information;
        m_requests.ShowMessage(notice);
    }
}
