/*
 * Brings the handheld's protocols back into the database. run() reads the courier, copies the
 * protocol table to the work folder, has an outside tool turn its signatures into bitmaps, and
 * compares their number with the signed records before it archives anything. The walk then handles
 * the records one by one on the sync transaction and collects the ids of those that may leave the
 * handheld. These ids reach the session only after the commit, so a failure before it hands
 * nothing over. The walk and archive() share the table's current record, which must not move
 * between them.
 */
#include "conduit/ZazaToPc.h"
#include "conduit/AttachmentStore.h"
#include "conduit/ConduitLog.h"
#include "conduit/ProtocolBeingWritten.h"
#include "conduit/ProtocolEvents.h"
#include "conduit/SignatureFiles.h"
#include "conduit/SignatureStamp.h"
#include "conduit/SyncDatabase.h"
#include "conduit/SyncSession.h"
#include "conduit/WorkFolder.h"

#include "components/pfg/VodaComponent.h"
#include "components/pfg/VodaFields.h"
#include "components/pfg/VodaRemoteTable.h"
#include "conduit/ProtocolDatabases.h"

#include "CmLib/core/data/CmIBSQL.h"
#include "CmLib/core/framework/OrvException.h"
#include "CmLib/core/framework/OrvRun.h"
#include "platform/process/CommandLine.h"
#include "platform/rtl/Format.h"


namespace orv::voda {
namespace {

QString field(TpfgVodaRemoteTable &table, int index)
{
    return (*table.Fields())[index]->AsString();
}

const QString kCountMismatch = QStringLiteral(
    "Zaza->PC =>Atenção não foi possível a sincronização, pois a quantidade de protocolos assinados está "
    "diferentes das assinaturas digitalizadas.");

} // namespace

ZazaToPc::ZazaToPc(SyncSession &session)
    : m_session(session)
{
}

// Defined here, where SignatureStamp and SignatureFiles are complete types; the header only
// declares them, and unique_ptr needs the whole type to delete it.
ZazaToPc::~ZazaToPc() = default;

void ZazaToPc::run()
{
    // Read once, so that the folder's name, the events and the archiving date all come from the
    // same moment.
    m_moment = m_session.database.serverNow();
    m_session.workFolder = claimWorkFolder(m_session.desktopFolder, m_moment);
    // Cleared before anything can fail or return early, so the ids of an earlier try are not taken
    // for this one's.
    m_session.takenBack.clear();
    m_stamp = std::make_unique<SignatureStamp>(m_session.workPath());

    readCourier();
    if (!hasActiveCourier()) {
        m_session.log.line(QStringLiteral("Zaza->PC =>Não há portador funcional no Zaza [ OK ]"));
        return;
    }
    openProtocolo();
    // The id is padded to three digits: courier 7 gives "007.pdb".
    const QString pdb = m_session.workPath() + u'/' + orv::format(u"%3.3d", {m_session.courierId}) + QStringLiteral(".pdb");
    m_session.protocolo.SaveToPDB(pdb);
    convertSignatures(pdb);

    // Built only after the tool has ended, so that its bitmaps are there to be counted.
    m_files = std::make_unique<SignatureFiles>(m_session.workPath());
    if (m_files->count() != countSigned()) {
        // Nothing is archived and the handheld keeps every record for the next sync.
        m_session.log.line(kCountMismatch);
        // The raise skips handOverTakenRecords(), which closes the table on the normal path.
        m_session.protocolo.Close();
        // The log gets the whole text; the exception starts at "Atenção", without the log's
        // prefix.
        OrvRaise(kCountMismatch.mid(kCountMismatch.indexOf(u"Atenção")));
    }
    walk();
    handOverTakenRecords();
    // The summary comes after the commit, so a failure in it leaves the archived protocols as they
    // are.
    if (m_stamp->hasSignatures())
        m_stamp->saveSummary([this](const QString &text) { m_session.log.line(text); });
}

void ZazaToPc::readCourier()
{
    TpfgVodaRemoteTable &table = m_session.portador;
    // The creator id is set before the table is looked for or created.
    table.SetCreatorID(QString::fromLatin1(protocol::kCreator));
    if (!table.Exists()) {
        table.CreateTable();
        m_session.log.line(QStringLiteral("Zaza->PC =>Criada a tabela PORTADOR [ OK ]"));
    }
    table.Open();
    m_session.log.line(QStringLiteral("Zaza->PC =>Abrir PORTADOR [ OK ]"));
    m_session.courierId = protocol::courierIdOf(field(table, protocol::PortadorId));
    m_session.otherCourierFlag = field(table, protocol::OutroPortador);
    table.Close();
}

bool ZazaToPc::hasActiveCourier()
{
    if (m_session.courierId != 0)
        return true;
    // Asked only when the id is 0. The test for null is needed because in SQL `null <> 'T'` is not
    // true, and a user with no flag set would be left out.
    const QVariant total = m_session.database.value(
        QStringLiteral("select count(*) as TOTAL from USUARIO_MODULO UM   left outer join USUARIO U on (   "
                       "U.ID = UM.USUARIOID   )   where   UM.MODULOID = 10 and /* PROTOCOLO VODA */   "
                       "( (U.DESATIVADO is null ) or (U.DESATIVADO <> 'T' ) ) and   U.ID = ")
        + QString::number(m_session.courierId));
    return total.toInt() > 0;
}

void ZazaToPc::openProtocolo()
{
    // Stays open when this returns: the copy, the count and the walk all read it, and it is closed
    // at the hand-over or on a count mismatch.
    TpfgVodaRemoteTable &table = m_session.protocolo;
    table.SetCreatorID(QString::fromLatin1(protocol::kCreator));
    if (!table.Exists()) {
        table.CreateTable();
        m_session.log.line(QStringLiteral("Zaza->PC =>Criada a tabela PROTOCOLO [ OK ]"));
    }
    table.Open();
    m_session.log.line(QStringLiteral("Zaza->PC =>Abrir PROTOCOLO [ OK ]"));
}

void ZazaToPc::convertSignatures(const QString &pdb)
{
    // Every path one argument, blanks and all: a folder with a blank must not leave the
    // tool without bitmaps.
    OrvRunAndWait(orv::joinCommandLine({m_session.desktopFolder + QStringLiteral("Skrivo.exe"), pdb,
                                        QStringLiteral("/k"), QStringLiteral("String"), QStringLiteral("/o"),
                                        m_session.workPath() + QStringLiteral("/[rrn9].bmp")}),
                  7 /* minimised */);
}

int ZazaToPc::countSigned()
{
    TpfgVodaRemoteTable &table = m_session.protocolo;
    int count = 0;
    // Uses the same signed test as walk(), so both agree on which records need a bitmap. The table
    // is left at its end, which is why walk() starts again with First().
    for (table.First(); !table.Eof(); table.Next())
        count += protocol::isSigned(field(table, protocol::Assinado));
    return count;
}

void ZazaToPc::walk()
{
    TpfgVodaRemoteTable &table = m_session.protocolo;
    int position = 0;
    for (table.First(); !table.Eof(); table.Next()) {
        // Counts each record, signed or not, because the bitmap is looked up by the record's place
        // in the table: with signed, unsigned, signed, the second signature is sought at 3, not 2.
        ++position;
        const QString idText = field(table, protocol::ProtocoloId);
        const int id = protocol::protocolIdOf(idText);
        const uint32_t record = table.GetRecordID();
        if (!protocol::isSigned(field(table, protocol::Assinado))) {
            bool known = false;
            ProtocolBeingWritten::guard(
                id, [&] { known = insertReturnEvent(m_session.database, id, m_moment, m_session.courierId); });
            m_session.log.line(QStringLiteral("Protocolo:") + idText + QStringLiteral(" Voltou sem assinatura."));
            // An unsigned record is taken back even when the database does not know its protocol,
            // as there is no signature to lose.
            if (!known)
                m_session.log.line(QStringLiteral("Protocolo:") + idText + QStringLiteral(" não existe na base de dados."));
            m_taken << record;
            continue;
        }
        Archive archived = Archive::UnknownProtocol;
        ProtocolBeingWritten::guard(id, [&] { archived = archive(id, position); });
        switch (archived) {
        case Archive::Done:
            m_session.log.line(QStringLiteral("Protocolo:") + idText + QStringLiteral(" Assinatura capturada."));
            // Counted only here: a protocol archived by an earlier sync wrote nothing that a
            // failure now could undo.
            ++m_session.captured;
            m_taken << record;
            break;
        case Archive::AlreadyDone:
            m_session.log.line(QStringLiteral("Protocolo:") + idText + QStringLiteral(" Assinatura já arquivada."));
            m_taken << record;
            break;
        case Archive::UnknownProtocol:
            // Not added to m_taken, so the record and its signature stay on the handheld.
            m_session.log.line(QStringLiteral("Protocolo:") + idText
                               + QStringLiteral(" não existe na base de dados: a assinatura fica no Zaza."));
            break;
        }
    }
}

// Archives the signed record the table stands on. The two answers other than Done come before
// anything is written; a failure after that point raises, and leaves the undoing to whoever holds
// the sync transaction.
ZazaToPc::Archive ZazaToPc::archive(int protocolId, int position)
{
    SyncDatabase &db = m_session.database;
    bool known = false, archived = false;
    int attachmentId = 0;
    // With the protocol's state, in the same request, its attachment's id when it is to be
    // archived (CASE takes nothing from the generator otherwise).
    db.selectOne(QStringLiteral("select STATUS, ANEXO_PROTODIGI, case when STATUS = 2 and ANEXO_PROTODIGI is not null "
                                "then null else GEN_ID( GEN_ANEXO_PROTODIGI_ID, 1 ) end as ANEXO_ID "
                                "from PROTOCOLODIGI where ID = :ID"),
                 {{"ID", protocolId}}, [&](const TCmIBSQL &row) {
                     known = true;
                     // A null id is the mark of a protocol already archived. STATUS 2 with an
                     // attachment gives null; STATUS 2 without one draws an id and is archived
                     // again. Generators stand outside transactions, so an id drawn by a sync that
                     // fails leaves a gap.
                     archived = row.isNull(QStringLiteral("ANEXO_ID"));
                     attachmentId = row.value(QStringLiteral("ANEXO_ID")).toInt();
                 });
    if (!known)
        return Archive::UnknownProtocol;
    // A sync that stopped after its commit left the record on the handheld.
    if (archived)
        return Archive::AlreadyDone;

    const QString signature = m_files->find(position);
    if (signature.isEmpty()) {
        // The event has to be written before the raise, which ends the work on this record.
        insertLastingEvent(db, protocolId, m_moment, SyncEvent::SignatureMissing, m_session.courierId);
        OrvRaise(QStringLiteral("Problema no retorno da Assinatura ( Lista )"));
    }
    TpfgVodaRemoteTable &table = m_session.protocolo;
    const QString date = field(table, protocol::AssinaturaData), time = field(table, protocol::AssinaturaHora);
    // The signature is stamped first, and the stamped result is what gets stored, under the id
    // drawn above. An id below 1 in the answer means failure, with the reason in its error text.
    const TInfoAnexo anexo = storeAttachment(db, m_stamp->stamp(signature, protocolId, date, time), attachmentId);
    if (anexo.id < 1) {
        insertLastingEvent(db, protocolId, m_moment, SyncEvent::AttachmentNotStored, m_session.courierId);
        OrvRaise(QStringLiteral("Problema no retorno da Assinatura ( Não foi possível anexar ): %1").arg(anexo.error));
    }
    // RETURNING tells in the same request whether the row was there to update (null if not).
    const QVariant updated = db.value(
        QStringLiteral("update PROTOCOLODIGI set ARQUIVADO_MANUAL = 'N',  ANEXO_PROTODIGI = :ANEXO_PROTODIGI,  "
                       "VODA_DATA_ASSINATURA = :VODA_DATA_ASSINATURA,  VODA_HORA_ASSINATURA = :VODA_HORA_ASSINATURA,  "
                       "STATUS = 2,  ARQUIVADO = :ARQUIVADO,  ARQUIVADOPOR = :ARQUIVADOPOR  where ID = :ID returning ID"),
        {{"ANEXO_PROTODIGI", anexo.id}, {"VODA_DATA_ASSINATURA", protocol::signingDateOf(date)},
         {"VODA_HORA_ASSINATURA", protocol::signingTimeOf(time)}, {"ARQUIVADO", m_moment.date()},
         {"ARQUIVADOPOR", m_session.courierId}, {"ID", protocolId}});
    // The row was there at the select, but under read-committed another station may have deleted
    // it since. Raising keeps the new attachment from being committed with no protocol that names
    // it.
    if (updated.isNull())
        OrvRaise(QStringLiteral("Protocolo:%1 não foi arquivado").arg(protocolId));
    return Archive::Done;
}

void ZazaToPc::handOverTakenRecords()
{
    // What came back is in the database before it may leave the handheld, and the stamps the
    // database names are on the disk before that.
    m_stamp->makeDurable();
    // Retaining keeps the transaction active for the work that follows in the same sync.
    m_session.database.commitRetaining();
    // These signatures are now committed, so a later failure must not report them as lost.
    m_session.captured = 0;
    // Set only once the commit has succeeded: if it raises, the list stays empty and the handheld
    // keeps its records.
    m_session.takenBack = m_taken;
    m_session.protocolo.Close();
    m_session.log.line(QStringLiteral("Zaza->PC =>Fechar PROTOCOLO [ OK ]"));
}

} // namespace orv::voda
