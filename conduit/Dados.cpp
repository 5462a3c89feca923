/*
 * Runs the protocol sync of one HotSync from the component's OnExecConduit event.
 * VodaComponentExecConduit registers with the sync manager, calls sync() and, whichever way that
 * ended, closes the tables and saves the log before it reports a failure. sync() connects and
 * hands each half to doHalf, which may repeat it when another station is writing a protocol. Both
 * halves work on the one m_session, and the commit between them limits what a later rollback can
 * undo.
 */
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

#include <utility>

using orv::voda::ConduitLog;

namespace {

QString attention() { return QStringLiteral("ATENÇÃO - ERRO NA SINCRONIZAÇÃO"); }

// What became of an undone half, and whether the sync waits to do it again.
QString undoneLine(int protocolId, const QString &half, int captured, bool waits)
{
    QString line = QStringLiteral("Protocolo:%1 está sendo alterado por outra estação: o que a sincronização gravou "
                                  "desde \"%2\" foi desfeito")
                       .arg(protocolId)
                       .arg(half);
    if (captured > 0)
        line += QStringLiteral(" (assinaturas capturadas que não ficaram gravadas: %1)").arg(captured);
    // With protocol 41, half "PC->Zaza", no captures and another try due, the line ends in "foi
    // desfeito; ela espera e faz de novo."; when the sync gives up it ends in a plain period.
    return line + (waits ? QStringLiteral("; ela espera e faz de novo.") : QStringLiteral("."));
}

} // namespace

// Members are initialised in the order the class declares them: the log comes before the database,
// whose notes are written to it, and both come before the session and the wait, which are built on
// them. A change of the declaration order changes this too.
TDados::TDados(QObject *owner)
    : QObject(owner)
    , VodaComponent(this)
    , m_database([this](const QString &note) { m_log.line(note); })
    , m_session{m_database, m_log, VodaPORTADOR, VodaPROTOCOLO, {}, {}, 0, {}, {}, {}, 0}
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
        // Made only once the registration has been checked, so it has a valid handle to give back;
        // it also runs when saveLog raises.
        const auto unregister = qScopeGuard([handle] { VODA_CALL(SyncMgr, SyncUnRegisterConduit)(handle); });
        try {
            sync();
        } catch (const std::exception &e) {
            failed = true;
            failure = orv::errorText(e);
            m_log.line(QStringLiteral("Erro durante sincronização. Mensagem original: ") + failure);
            // Reaches back only to the last commit: a failure in PC->Zaza leaves what Zaza->PC
            // committed in place.
            m_database.rollback();
            if (m_session.captured > 0)
                m_log.line(QStringLiteral("As assinaturas capturadas acima não ficaram gravadas: continuam no Zaza para "
                                          "a próxima sincronização."));
            m_session.captured = 0;
        }
        // A handle left open would make every later sync fail.
        closeTables();
        // Written straight to the HotSync log like the start entry, not through m_log, so neither
        // appears in log.txt.
        WriteConduitLog(VodaComponent.ConduitName(), TpfgVodaComponent::SyncFinished, false);
        saveLog();
    }
    // Shown after the inner block has ended: the conduit is unregistered, the tables are closed
    // and log.txt is written before the message can wait for the operator.
    if (failed)
        showFailure(failure);
}

void TDados::sync()
{
    WriteConduitLog(QString(), TpfgVodaComponent::SyncStarted, false);
    logBanner();
    connect();
    m_log.line(QStringLiteral("Conexão com base de dados aberta. [ OK ]"));
    // Reset once for each sync and not for each half, so both halves draw on the same allowance of
    // tries and waiting time.
    m_writeWait.reset();
    // Forgets the courier picked in an earlier sync. It is not cleared between tries, so a
    // repeated PC->Zaza does not ask the operator again.
    m_session.chosenCourier.reset();
    doHalf(QStringLiteral("Zaza->PC"), [this] { orv::voda::ZazaToPc(m_session).run(); },
           QStringLiteral("Nada desta sincronização foi gravado: o Zaza guarda tudo para a próxima."));
    // Must come before the second half: from here on, undoing PC->Zaza can no longer take back the
    // signatures and other changes brought from the handheld.
    m_database.commitRetaining();
    m_log.line(QString());
    m_log.line(QStringLiteral("PC->Zaza"));
    m_log.line(QStringLiteral("========"));
    doHalf(QStringLiteral("PC->Zaza"), [this] { orv::voda::PcToZaza(m_session).run(); },
           QStringLiteral("O que voltou do Zaza foi gravado, mas os protocolos do portador não foram enviados a ele."));
    // Comes after the handheld tables were rewritten, so the events saying that protocols were
    // sent are kept only when the rewrite succeeded.
    m_database.commit();
    connectAgain();
    m_log.line(QStringLiteral("Trasferencia finalizada com sucesso. [ OK ]"));
    m_log.line(QString(60, u'*'));
    m_log.line(QStringLiteral(" "));
}

// Repeats the half until it returns or the wait is refused. Only ProtocolBeingWritten leads to
// another try; any other exception passes straight to VodaComponentExecConduit, which logs it and
// rolls back. The text in whatStays ends the refusal message, telling the operator what was
// already saved at that point.
void TDados::doHalf(const QString &name, const std::function<void()> &half, const QString &whatStays)
{
    for (;;) {
        // If the log holds 7 lines here and the try adds 5, takeBack(7) drops those 5 and the line
        // about the undone try becomes the eighth.
        const qsizetype logFrom = m_log.lines().size();
        const QString folderBefore = m_session.workFolder;
        try {
            half();
            return;
        } catch (const orv::voda::ProtocolBeingWritten &busy) {
            // Undone before waiting, so that the other station never waits for this sync; done
            // again from its start, every read read again, the handheld's tables opened anew.
            m_database.undo();
            closeTables();
            const int undone = std::exchange(m_session.captured, 0);
            // The try goes whole: log.txt tells each capture once, of the try that stayed, and
            // the disk keeps no copy of the handheld for it.
            m_log.takeBack(logFrom);
            // Only a folder claimed during this try is removed. In PC->Zaza the name is still the
            // one Zaza->PC left, so the folder of the committed half stays.
            if (m_session.workFolder != folderBefore) {
                orv::voda::removeWorkFolder(m_session.desktopFolder, m_session.workFolder);
                m_session.workFolder.clear();
            }
            // Asked before the line is logged, because the line says whether the sync will wait.
            const bool again = m_writeWait.mayTryAgain(busy.protocolId());
            m_log.line(undoneLine(busy.protocolId(), name, undone, again));
            // The wait starts only when another try is allowed; no try left and a wait that ends
            // without success raise the same way.
            if (!again || !m_writeWait.waitFor(busy.protocolId()))
                OrvRaise(m_writeWait.refusal() + u' ' + whatStays);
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
    // Checked before the database is opened, so a desktop without the tool stops the sync before
    // anything is read or changed.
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

// Each table has its own try, so a failed close of the first does not leave the second open.
// Nothing may escape from here: the destructor calls it, and so does the handler in doHalf before
// it waits.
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
        // Read again because the sync may have failed before connect() set it.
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
    // The line breaks in the text matter also without a window: HotSyncLogMessagePresenter logs
    // one line for each.
    orv::showMessage({text, attention(), orv::MessageIcon::Warning, orv::MessageButtons::Ok});
}
