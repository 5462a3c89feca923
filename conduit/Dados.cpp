#include "conduit/Dados.h"
#include "conduit/DesktopFolder.h"
#include "conduit/PcToZaza.h"
#include "conduit/ProtocolBeingWritten.h"
#include "conduit/WorkFolder.h"
#include "conduit/ZazaToPc.h"

#include "components/pfg/VodaDesktop.h"
#include "components/pfg/VodaSyncError.h"
#include "conduit/ProtocolDatabases.h"

#include "CmLib/core/framework/IOrvConfigItem.h"
#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/core/framework/OrvConfigBases.h"
#include "CmLib/core/framework/OrvException.h"
#include "platform/process/PlatformFileName.h"
#include "platform/rtl/Exception.h"

#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>

using orv::voda::ConduitLog;

namespace {

QString attention() { return QStringLiteral("ATENÇÃO - ERRO NA SINCRONIZAÇÃO"); }

} // namespace

TDados::TDados(QObject *owner)
    : QObject(owner)
    , VodaComponent(this)
    , m_database([this](const QString &note) { m_log.line(note); })
    , m_session{m_database, m_log, VodaPORTADOR, VodaPROTOCOLO, {}, {}, 0, {}, {}, 0}
    , m_writeWait(m_database)
{
    VodaComponent.setObjectName(QStringLiteral("VodaComponent"));
    VodaComponent.SetConduitName(QStringLiteral("Protocolo Zaza - Orv Solutions"));
    VodaComponent.SetConduitVersion(QStringLiteral("1.0"));
    VodaComponent.SetPriority(2);
    VodaComponent.SetDirectory(QStringLiteral("Default"));
    VodaComponent.SetCreatorID(QString::fromLatin1(orv::protocol::kCreator));
    VodaComponent.OnExecConduit = [this](const TpfgSyncProperties &props) { VodaComponentExecConduit(props); };
    orv::protocol::setUpPortador(VodaPORTADOR);
    orv::protocol::setUpProtocolo(VodaPROTOCOLO);
}

TDados::~TDados()
{
    closeTables();
}

QString TDados::SupportPhone() { return QStringLiteral("(11) 3000-0000"); }
QString TDados::WebAddress() { return QStringLiteral("www.orvsolutions.example"); }

void TDados::VodaComponentExecConduit(const TpfgSyncProperties &)
{
    int32_t handle = 0;
    CheckSyncResult(VODA_CALL(SyncMgr, SyncRegisterConduit)(&handle));
    bool failed = false;
    QString failure;
    {
        const auto unregister = qScopeGuard([handle] { VODA_CALL(SyncMgr, SyncUnRegisterConduit)(handle); });
        try {
            sync();
        } catch (const std::exception &e) {
            failed = true;
            failure = orv::errorText(e);
            m_log.line(QStringLiteral("Erro durante sincronização. Mensagem original: ") + failure);
            m_database.rollback();
            if (m_session.captured > 0)
                m_log.line(QStringLiteral("As assinaturas capturadas acima não ficaram gravadas: continuam no Zaza para "
                                          "a próxima sincronização."));
            m_session.captured = 0;
        }
        // A handle left open would make every later sync fail.
        closeTables();
        WriteConduitLog(VodaComponent.ConduitName(), TpfgVodaComponent::SyncFinished, false);
        saveLog();
    }
    if (failed)
        showFailure(failure);
}

void TDados::sync()
{
    WriteConduitLog(QString(), TpfgVodaComponent::SyncStarted, false);
    logBanner();
    connect();
    m_log.line(QStringLiteral("Conexão com base de dados aberta. [ OK ]"));
    m_writeWait.reset();
    doHalf(QStringLiteral("Zaza->PC"), [this] { orv::voda::ZazaToPc(m_session).run(); },
           QStringLiteral("Nada desta sincronização foi gravado: o Zaza guarda tudo para a próxima."));
    m_database.commitRetaining();
    m_log.line(QString());
    m_log.line(QStringLiteral("PC->Zaza"));
    m_log.line(QStringLiteral("========"));
    doHalf(QStringLiteral("PC->Zaza"), [this] { orv::voda::PcToZaza(m_session).run(); },
           QStringLiteral("O que voltou do Zaza foi gravado, mas os protocolos do portador não foram enviados a ele."));
    m_database.commit();
    connectAgain();
    m_log.line(QStringLiteral("Trasferencia finalizada com sucesso. [ OK ]"));
    m_log.line(QString(60, u'*'));
    m_log.line(QStringLiteral(" "));
}

void TDados::doHalf(const QString &name, const std::function<void()> &half, const QString &whatStays)
{
    for (;;) {
        try {
            half();
            return;
        } catch (const orv::voda::ProtocolBeingWritten &busy) {
            // Undone before waiting, so that the other station never waits for this sync; done
            // again from its start, every read read again, the handheld's tables opened anew.
            m_database.undo();
            m_session.captured = 0;
            closeTables();
            if (!m_writeWait.timeLeft())
                OrvRaise(QStringLiteral("O protocolo %1 está sendo alterado por outra estação há mais de %2 segundos. %3")
                             .arg(busy.protocolId())
                             .arg(orv::voda::WriteWait::Longest.count())
                             .arg(whatStays));
            m_log.line(QStringLiteral("Protocolo:%1 está sendo alterado por outra estação: o que a sincronização gravou "
                                      "desde \"%2\" foi desfeito; ela espera e faz de novo.")
                           .arg(busy.protocolId())
                           .arg(name));
            m_writeWait.waitFor(busy.protocolId());
        }
    }
}

void TDados::logBanner()
{
    m_log.line(QString(61, u'*'));
    m_log.line(QStringLiteral("Sincronização do Software Protocolo Zaza versão:1.0.0.5"));
    m_log.line(QStringLiteral("Powered by Orv Solutions (") + WebAddress() + u')');
    m_log.line(QStringLiteral("Zaza->PC"));
    m_log.line(QStringLiteral("========"));
}

void TDados::connect()
{
    m_session.desktopFolder = orv::voda::desktopFolder();
    const QString skrivo = m_session.desktopFolder + orv::platformFileName(QStringLiteral("Skrivo.exe"));
    if (!QFileInfo::exists(skrivo))
        OrvRaise(QStringLiteral("Não existe a ferramenta Skrivo para capturar assinaturas"));
    // The desktop program's own configuration names the database; read, never written here.
    const auto connection = orv::create<TOrvConfigBases>(nullptr);
    connection->SetAutoSave(false);
    connection->SetFolder(m_session.desktopFolder);
    connection->SetConfigName(QStringLiteral("connection.ini"));
    connection->Open();
    m_database.connect(connection->GetDatabaseName()->GetValue());
}

void TDados::connectAgain()
{
    // Everything is committed: a connection that cannot open again fails nothing of this
    // sync, and the next sync's connect opens it.
    try {
        m_database.reconnect();
    } catch (const std::exception &e) {
        m_log.line(QStringLiteral("A sincronização gravou tudo, mas não foi possível abrir de novo a conexão com a base "
                                  "de dados; a próxima sincronização a abrirá. Mensagem original: ")
                   + orv::errorText(e));
        return;
    }
    m_log.line(QStringLiteral("Conexão com base de dados fechada. [ OK ]"));
}

void TDados::closeTables()
{
    for (TpfgVodaRemoteTable *table : {&VodaPORTADOR, &VodaPROTOCOLO}) {
        try {
            table->Close();
        } catch (...) {
            // Closing is all that is left to do with it.
        }
    }
}

void TDados::saveLog()
{
    // A sync that failed before Zaza->PC names its folder by the desktop's clock.
    if (m_session.workFolder.isEmpty()) {
        m_session.desktopFolder = orv::voda::desktopFolder();
        m_session.workFolder = orv::voda::claimWorkFolder(m_session.desktopFolder, QDateTime::currentDateTime());
    }
    m_log.save(m_session.workPath() + QStringLiteral("/log.txt"));
}

void TDados::showFailure(const QString &message)
{
    const QString text = QStringLiteral("Uma falha ocorreu durante a sincronização:\n") + message + QStringLiteral("\n\n")
        + QStringLiteral("Feche essa mensagem e execute novamente a sincronização com o Zaza.") + u'\n'
        + QStringLiteral("Caso o erro persistir por gentileza entre em contato com:") + u'\n'
        + QStringLiteral("Orv Solutions - Soluções para escritórios contábeis") + u'\n'
        + QStringLiteral("Departamento Suporte") + u'\n' + QStringLiteral("Fone: ") + SupportPhone() + u'\n'
        + WebAddress();
    orv::showMessage({text, attention(), orv::MessageIcon::Warning, orv::MessageButtons::Ok});
}
