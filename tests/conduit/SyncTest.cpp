// Whole syncs in the test process, on the stand-in handheld and a demo database: what comes
// back, what goes out, the log, and what a failure leaves.

#include "tests/conduit/ConduitInProcess.h"
#include "tests/conduit/ConduitSandbox.h"

#include "CmLib/core/framework/MD5.h"
#include "platform/zaza-desktop/common/FaultInjection.h"
#include "tests/support/OtherProgramsWrite.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>
#include <dlfcn.h>

// Every sync to the disk this program asks for, counted: a file's (fsync, fdatasync) and a
// whole file system's (syncfs). These stand before the C library's.
namespace {
std::atomic<int> fileSyncs {0};
std::atomic<int> fileSystemSyncs {0};

int forward(const char *name, int fd)
{
    using Call = int (*)(int);
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name))(fd);
}
} // namespace

extern "C" int fsync(int fd)
{
    ++fileSyncs;
    return forward("fsync", fd);
}

extern "C" int fdatasync(int fd)
{
    ++fileSyncs;
    return forward("fdatasync", fd);
}

extern "C" int syncfs(int fd) noexcept
{
    ++fileSystemSyncs;
    return forward("syncfs", fd);
}

using orv::test::ConduitInProcess;
using orv::test::ConduitSandbox;
using orv::test::protocolRecord;

namespace {

const QString kStars61 = QString(61, u'*');
const QString kStars60 = QString(60, u'*');

QStringList banner()
{
    return {kStars61, QStringLiteral("Sincronização do Software Protocolo Zaza versão:1.0.0.5"),
            QStringLiteral("Powered by Orv Solutions (www.orvsolutions.example)"), QStringLiteral("Zaza->PC"),
            QStringLiteral("========"), QStringLiteral("Conexão com base de dados aberta. [ OK ]")};
}

QStringList closing()
{
    return {QStringLiteral("Conexão com base de dados fechada. [ OK ]"),
            QStringLiteral("Trasferencia finalizada com sucesso. [ OK ]"), kStars60, QStringLiteral(" ")};
}

QStringList pcToZazaHeading()
{
    return {QString(), QStringLiteral("PC->Zaza"), QStringLiteral("========")};
}

// The line a sync shows when it met another station's write on the protocol and waits for it.
bool waitsFor(const QString &line, int protocolId)
{
    return line.startsWith(QStringLiteral("Protocolo:%1 está sendo alterado por outra estação: ").arg(protocolId))
        && line.endsWith(QStringLiteral("ela espera e faz de novo."));
}

QStringList hotSyncLog(const ConduitSandbox &sandbox)
{
    QFile file(sandbox.home() + QStringLiteral("/Carlos/HotSync.log"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

class Sync : public testing::Test
{
protected:
    QList<QVariantList> events(const QString &where = QString())
    {
        return sandbox.rows(QStringLiteral("select PROTOCOLODIGIID, ACAO, SINCRONIZADORID from PROTOCOLODIGI_VODA "
                                           "where ID > 2 ") + where + QStringLiteral(" order by ID"));
    }

    // Carlos's handheld brings back the protocols, each signed.
    void courierBringsSigned(const QList<int> &protocolIds)
    {
        sandbox.putCourier(QStringLiteral("3"));
        QList<QStringList> records;
        for (int id : protocolIds)
            records << protocolRecord(id);
        sandbox.putProtocols(records);
        for (qsizetype position = 1; position <= records.size(); ++position)
            sandbox.sign(int(position));
    }

    // Another station's write on the protocol's note, held until the sync says that it met it
    // and waits for it.
    std::unique_ptr<orv::test::OtherProgramsWrite> writeUntilMet(int protocolId)
    {
        auto other = std::make_unique<orv::test::OtherProgramsWrite>(
            sandbox.databaseName(),
            QStringLiteral("update PROTOCOLODIGI set OBSERVACAO = 'Anotado em outra estação' where ID = %1").arg(protocolId),
            std::chrono::minutes(2));
        conduit.onProgress = [protocolId, write = other.get()](const QString &line) {
            if (waitsFor(line, protocolId))
                write->letGo();
        };
        return other;
    }

    // Other stations' writes on protocol 7's note, `writes` in all, one after another: the
    // first held before the sync, each let go once the sync says it waits for it, the next
    // begun as the sync's redo captures protocol 2 (the one before having ended), the redo's own
    // work then lasting `redoWork` more.
    void writesInTurn(int writes, std::chrono::seconds redoWork)
    {
        const auto next = [this] {
            turns.push_back(std::make_unique<orv::test::OtherProgramsWrite>(
                sandbox.databaseName(),
                QStringLiteral("update PROTOCOLODIGI set OBSERVACAO = 'Anotado %1' where ID = 7").arg(turns.size() + 1),
                std::chrono::minutes(2)));
            EXPECT_TRUE(turns.back()->held()) << turns.back()->failure().toStdString();
        };
        next();
        conduit.onProgress = [this, writes, redoWork, next](const QString &line) {
            if (waitsFor(line, 7)) {
                turns.back()->letGo();
                ++met;
            } else if (met == int(turns.size()) && met < writes && line == QStringLiteral("Protocolo:2 Assinatura capturada.")) {
                EXPECT_TRUE(turns.back()->commit()) << turns.back()->failure().toStdString();
                next();
                std::this_thread::sleep_for(redoWork);
            }
        };
    }

    // The end of a failed sync's log.txt: the try undone at protocol 7, its capture of protocol
    // 2 said not to have stayed (and whether the sync then waited), and the failure; no
    // capture is told as kept, and no folder is kept but the log's.
    void expectFailedOnSeven(const QString &told, bool waited)
    {
        const QStringList log = sandbox.lastLog();
        EXPECT_EQ(log.mid(log.size() - 2),
                  (QStringList{QStringLiteral("Protocolo:7 está sendo alterado por outra estação: o que a sincronização "
                                              "gravou desde \"Zaza->PC\" foi desfeito (assinaturas capturadas que não "
                                              "ficaram gravadas: 1)")
                                   + (waited ? QStringLiteral("; ela espera e faz de novo.") : QStringLiteral(".")),
                               QStringLiteral("Erro durante sincronização. Mensagem original: ") + told}))
            << log.join(u'\n').toStdString();
        EXPECT_TRUE(log.filter(QStringLiteral("Assinatura capturada")).isEmpty()) << log.join(u'\n').toStdString();
        ASSERT_EQ(sandbox.claimedFolders(), sandbox.workFolders()) << sandbox.claimedFolders().join(u'\n').toStdString();
        EXPECT_EQ(QDir(sandbox.workFolders().value(0)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("log.txt")});
    }

    ConduitSandbox sandbox;
    ConduitInProcess conduit;
    std::vector<std::unique_ptr<orv::test::OtherProgramsWrite>> turns;   // of writesInTurn
    int met = 0;                                                         // writes the sync waited for
};

} // namespace

TEST_F(Sync, AFirstSyncWithoutCourierAsksForOne)
{
    conduit.courierAnswers << std::nullopt;   // the operator cancels
    EXPECT_EQ(conduit.sync(), 0);
    const QStringList expected = banner() + QStringList{
        QStringLiteral("Zaza->PC =>Criada a tabela PORTADOR [ OK ]"),
        QStringLiteral("Zaza->PC =>Abrir PORTADOR [ OK ]"),
        QStringLiteral("Zaza->PC =>Não há portador funcional no Zaza [ OK ]")} + pcToZazaHeading() + QStringList{
        QStringLiteral("PC->Zaza =>Cria tabela PROTOCOLO [ OK ]"),
        QStringLiteral("PC->Zaza =>Abre tabela PROTOCOLO [ OK ]"),
        QStringLiteral("Protocolo: 10 Enviado para Zaza.")} + closing();
    EXPECT_EQ(sandbox.lastLog(), expected);
    // Every active user of module 10, first and last name.
    ASSERT_EQ(conduit.courierChoices.size(), 1);
    EXPECT_EQ(conduit.courierChoices[0], (QStringList{"Administrador Sistema", "Renata Carvalho", "Carlos Nascimento",
                                                     "Josiane Ribeiro", "Marcos Teixeira"}));
    // No courier: an empty PORTADOR and courier 0's protocols, whose event names nobody.
    EXPECT_EQ(sandbox.records(QStringLiteral("PORTADOR")), (QList<QStringList>{{"", "", ""}}));
    ASSERT_EQ(sandbox.records(QStringLiteral("PROTOCOLO")).size(), 1);
    EXPECT_EQ(events(), (QList<QVariantList>{{10, 1, QVariant()}}));
    const QStringList hotsync = hotSyncLog(sandbox);
    EXPECT_EQ(hotsync.value(0), QStringLiteral("19\t"));
    EXPECT_EQ(hotsync.last(), QStringLiteral("20\tProtocolo Zaza - Orv Solutions"));
    EXPECT_EQ(hotsync.count(QStringLiteral("20\tProtocolo Zaza - Orv Solutions")), 1);
    EXPECT_TRUE(conduit.messages->requests().isEmpty());
    EXPECT_EQ(conduit.progress.value(1), QStringLiteral("Sincronização do Software Protocolo Zaza versão:1.0.0.5"));
}

TEST_F(Sync, TheHandheldsCourierGetsItsOpenProtocols)
{
    sandbox.putCourier(QStringLiteral("3"));
    EXPECT_EQ(conduit.sync(), 0);
    EXPECT_TRUE(conduit.courierChoices.isEmpty());
    EXPECT_EQ(sandbox.records(QStringLiteral("PORTADOR")), (QList<QStringList>{{"3", "Carlos Nascimento", ""}}));
    const auto dueDate = [&](int id) {
        return sandbox.value(QStringLiteral("select PRAZOLIMITE from PROTOCOLODIGI where ID = %1").arg(id))
            .toDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    // Both clients have a postal address, which the courier goes to.
    EXPECT_EQ(sandbox.records(QStringLiteral("PROTOCOLO")), (QList<QStringList>{
        {"2", dueDate(2), "Auto Peças Irmãos Moreira Ltda", "Rua Alfredo Pujol", "1010", "Depósito", "Santana",
         "São Paulo", "( 11)2959-3340", "NN", "", "", ""},
        {"3", dueDate(3), "Clínica Odontológica Sorriso Pleno S/S", "Rua Sena Madureira", "151", "Sala 88",
         "Vila Clementino", "São Paulo", "( 11)5575-8090", "NN", "", "", ""}}));
    EXPECT_EQ(events(), (QList<QVariantList>{{2, 1, 3}, {3, 1, 3}}));
    EXPECT_EQ(sandbox.value(QStringLiteral("select count(*) from PROTOCOLODIGI_VODA where ID > 2 and DATA = current_date")), 2);
}

TEST_F(Sync, AskingForAnotherCourierShowsTheChoice)
{
    sandbox.putCourier(QStringLiteral("3"), QStringLiteral("S"));
    conduit.courierAnswers << 3;   // Josiane Ribeiro
    EXPECT_EQ(conduit.sync(), 0);
    EXPECT_EQ(conduit.courierChoices.size(), 1);
    EXPECT_EQ(sandbox.records(QStringLiteral("PORTADOR")), (QList<QStringList>{{"4", "Josiane Ribeiro", ""}}));
    EXPECT_EQ(events(), (QList<QVariantList>{{4, 1, 4}, {5, 1, 4}}));
    // The folder of Zaza->PC, committed before, stays.
    EXPECT_EQ(sandbox.claimedFolders(), sandbox.workFolders());
    EXPECT_EQ(sandbox.claimedFolders().size(), 1);

    // Only an upper-case "S" asks.
    sandbox.putCourier(QStringLiteral("3"), QStringLiteral("s"));
    EXPECT_EQ(conduit.sync(), 0);
    EXPECT_EQ(conduit.courierChoices.size(), 1);
    EXPECT_EQ(sandbox.records(QStringLiteral("PORTADOR")).value(0).value(0), QStringLiteral("3"));
}

TEST_F(Sync, WhatTheSendListTakesFromEachProtocol)
{
    sandbox.execute({
        QStringLiteral("alter table CLIENTE alter column NOME type varchar(80)"),
        QStringLiteral("insert into CLIENTE (ID, CODIGO, NOME, ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, PST_CIDADE) values "
                       "(40, '40', 'Cliente de nome tão comprido que não cabe no campo do aparelho', 'Rua A', '1', "
                       "'Centro', 'Santos', '11000-000', 'Campinas')"),
        QStringLiteral("insert into CLIENTE (ID, CODIGO, NOME, ENDERECO, NUMERO, CIDADE) values "
                       "(41, '41', 'Sem postal', 'Rua B', '2', 'Osasco')"),
        QStringLiteral("insert into PROTOCOLODIGI (ID, STATUS, CLIENTEID, NAO_CLIENTE, RETIRADA, VODA_PORTADORID) "
                       "values (30, 1, 41, 'F', 's', 5)"),
        QStringLiteral("insert into PROTOCOLODIGI (ID, STATUS, CLIENTEID, NAO_CLIENTE, RETIRADA, VODA_PORTADORID) "
                       "values (12, 1, 40, 'F', NULL, 5)"),
        QStringLiteral("insert into PROTOCOLODIGI (ID, STATUS, CLIENTEID, NAO_CLIENTE, NOME_NC, END_COMP_NC, RETIRADA, "
                       "VODA_PORTADORID) values (25, 1, 41, 'T', 'Cartório', 'Praça da Sé, 1', 'S', 5)"),
        QStringLiteral("insert into PROTOCOLODIGI (ID, STATUS, CLIENTEID, NAO_CLIENTE, RETIRADA, VODA_PORTADORID) "
                       "values (26, 2, 41, 'F', 'N', 5)"),   // not open
    });
    sandbox.putCourier(QStringLiteral("5"));
    EXPECT_EQ(conduit.sync(), 0);
    QList<QStringList> ids;
    for (const QStringList &r : sandbox.records(QStringLiteral("PROTOCOLO")))
        ids << QStringList{r[0]};
    EXPECT_EQ(ids, (QList<QStringList>{{"7"}, {"9"}, {"12"}, {"25"}, {"30"}}));
    const auto records = sandbox.records(QStringLiteral("PROTOCOLO"));
    // Only the postal city is there: the postal address is sent, empty as it is; the name
    // is cut to its 50 characters; no telephone gives "()".
    EXPECT_EQ(records[2], (QStringList{"12", "", "Cliente de nome tão comprido que não cabe no campo",
                                       "", "", "", "", "Campinas", "()", "NN", "", "", ""}));
    // Somebody who is not a client: the name and the whole address in one text.
    EXPECT_EQ(records[3], (QStringList{"25", "", "Cartório", "Praça da Sé, 1", "", "", "", "", "()", "NS", "", "", ""}));
    // Only "S" is a pickup.
    EXPECT_EQ(records[4], (QStringList{"30", "", "Sem postal", "Rua B", "2", "", "", "Osasco", "()", "NN", "", "", ""}));
}

TEST_F(Sync, SignedProtocolsComeBackArchivedWithTheirStampedSignature)
{
    sandbox.putCourier(QStringLiteral("3"));
    sandbox.putProtocols({protocolRecord(2), protocolRecord(3), protocolRecord(7, QStringLiteral("sN"))});
    sandbox.sign(1, QStringLiteral("12/03/2024"), QStringLiteral("10:11:12"));
    sandbox.sign(3, QStringLiteral("13/03/2024"), QStringLiteral("08:00:59"));
    // A lower-case "s" is a signature too.
    {
        auto records = sandbox.records(QStringLiteral("PROTOCOLO"));
        ASSERT_EQ(records[2][9], QStringLiteral("SN"));
    }
    EXPECT_EQ(conduit.sync(), 0);

    const QStringList log = sandbox.lastLog();
    EXPECT_EQ(log.mid(6, 6), (QStringList{"Zaza->PC =>Abrir PORTADOR [ OK ]", "Zaza->PC =>Abrir PROTOCOLO [ OK ]",
                                         "Protocolo:2 Assinatura capturada.", "Protocolo:3 Voltou sem assinatura.",
                                         "Protocolo:7 Assinatura capturada.", "Zaza->PC =>Fechar PROTOCOLO [ OK ]"}));
    const auto archived = sandbox.rows(QStringLiteral(
        "select ID, STATUS, ARQUIVADO_MANUAL, VODA_DATA_ASSINATURA, VODA_HORA_ASSINATURA, ARQUIVADO, ARQUIVADOPOR "
        "from PROTOCOLODIGI where ANEXO_PROTODIGI is not null order by ID"));
    EXPECT_EQ(archived, (QList<QVariantList>{
        {2, 2, "N", QDate(2024, 3, 12), QTime(10, 11, 12), QDate::currentDate(), 3},
        {7, 2, "N", QDate(2024, 3, 13), QTime(8, 0, 59), QDate::currentDate(), 3}}));

    // The attachment is the stamped file, its digest that of its id and name.
    const QString folder = sandbox.workFolders().last();
    const auto anexo = sandbox.rows(QStringLiteral(
        "select A.ID, A.IDMD5, A.FILENAME, A.EXTENSION, A.FILESIZE, A.CONTENT from ANEXO_PROTODIGI A "
        "join PROTOCOLODIGI P on P.ANEXO_PROTODIGI = A.ID where P.ID = 2"));
    ASSERT_EQ(anexo.size(), 1);
    QFile stamped(folder + QStringLiteral("/2_autentico.bmp"));
    ASSERT_TRUE(stamped.open(QIODevice::ReadOnly));
    const QByteArray bytes = stamped.readAll();
    const QString id = anexo[0][0].toString();
    EXPECT_EQ(anexo[0][1].toString(), MD5Print(MD5String(id + QStringLiteral("2_autentico"))).toLower());
    EXPECT_EQ(anexo[0][2], QStringLiteral("2_autentico"));
    EXPECT_EQ(anexo[0][3], QStringLiteral("bmp"));
    EXPECT_EQ(anexo[0][4].toLongLong(), bytes.size());
    EXPECT_EQ(anexo[0][5].toByteArray(), bytes);

    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              (QStringList{"000000001.bmp", "000000003.bmp", "003.pdb", "2_autentico.bmp", "7_autentico.bmp",
                           "log.txt", "retorno.bmp"}));
    EXPECT_EQ(conduit.opened, QStringList{QStringLiteral("open ") + folder + QStringLiteral("/retorno.bmp")});
    // The unsigned one came back with its event; the handheld now holds the open ones again.
    EXPECT_EQ(events(QStringLiteral("and ACAO = 3")), (QList<QVariantList>{{3, 3, 3}}));
    QStringList ids;
    for (const QStringList &r : sandbox.records(QStringLiteral("PROTOCOLO")))
        ids << r[0];
    EXPECT_EQ(ids, QStringList{QStringLiteral("3")});
}

// The stamps of a sync reach the disk before the sync's commit, all at once: a sync of each
// file on its own costs the more a file the more files the folder holds.
TEST_F(Sync, TheStampsAreMadeDurableTogether)
{
    sandbox.putCourier(QStringLiteral("3"));
    struct Syncs
    {
        int files = 0;
        int fileSystems = 0;
    };
    const auto syncing = [&](const QList<int> &ids) {
        QList<QStringList> records;
        for (int id : ids)
            records << protocolRecord(id);
        sandbox.putProtocols(records);
        for (int position = 1; position <= ids.size(); ++position)
            sandbox.sign(position);
        const Syncs before {fileSyncs, fileSystemSyncs};
        EXPECT_EQ(conduit.sync(), 0);
        for (int id : ids)
            EXPECT_TRUE(sandbox.archived(id)) << id;
        return Syncs {fileSyncs - before.files, fileSystemSyncs - before.fileSystems};
    };
    const Syncs one = syncing({2});
    const Syncs five = syncing({3, 4, 5, 6, 7});
    EXPECT_EQ(five.files, one.files);
    EXPECT_EQ(one.fileSystems, 1);
    EXPECT_EQ(five.fileSystems, 1);
}

TEST_F(Sync, TooFewBitmapsFailsTheSyncAndKeepsTheHandheld)
{
    sandbox.putCourier(QStringLiteral("3"));
    sandbox.putProtocols({protocolRecord(2), protocolRecord(3)});
    sandbox.sign(1, QStringLiteral("12/03/2024"), QStringLiteral("10:11:12"), QString());   // no strokes: no bitmap
    const auto before = sandbox.records(QStringLiteral("PROTOCOLO"));
    const QString mismatch = QStringLiteral("Atenção não foi possível a sincronização, pois a quantidade de protocolos "
                                            "assinados está diferentes das assinaturas digitalizadas.");
    for (int run = 1; run <= 2; ++run) {   // the same again: nothing was left open
        EXPECT_EQ(conduit.sync(), 0);
        EXPECT_EQ(sandbox.records(QStringLiteral("PROTOCOLO")), before) << run;
        EXPECT_EQ(sandbox.records(QStringLiteral("PORTADOR")), (QList<QStringList>{{"3", "", ""}})) << run;
        const QStringList log = sandbox.lastLog();
        EXPECT_TRUE(log.contains(QStringLiteral("Zaza->PC =>") + mismatch)) << run;
        EXPECT_EQ(log.last(), QStringLiteral("Erro durante sincronização. Mensagem original: ") + mismatch) << run;
        ASSERT_EQ(conduit.messages->requests().size(), run);
        const orv::MessageRequest box = conduit.messages->requests().last();
        EXPECT_EQ(box.caption, QStringLiteral("ATENÇÃO - ERRO NA SINCRONIZAÇÃO"));
        EXPECT_EQ(box.icon, orv::MessageIcon::Warning);
        EXPECT_EQ(box.buttons, orv::MessageButtons::Ok);
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Uma falha ocorreu durante a sincronização:\n") + mismatch + "\n\n"));
        EXPECT_TRUE(box.text.endsWith(QStringLiteral("Fone: (11) 3000-0000\nwww.orvsolutions.example")));
    }
    EXPECT_TRUE(events().isEmpty());
    EXPECT_EQ(sandbox.value(QStringLiteral("select count(*) from ANEXO_PROTODIGI")), 0);
    EXPECT_EQ(hotSyncLog(sandbox).count(QStringLiteral("20\tProtocolo Zaza - Orv Solutions")), 2);
    EXPECT_EQ(hotSyncLog(sandbox).filter(QRegularExpression(QStringLiteral("^21\t"))).size(), 0);
}

TEST_F(Sync, ASignatureOfAnUnknownProtocolStaysOnTheHandheld)
{
    sandbox.putCourier(QStringLiteral("3"));
    sandbox.putProtocols({protocolRecord(999), protocolRecord(2), protocolRecord(998)});
    sandbox.sign(1);
    EXPECT_EQ(conduit.sync(), 0);
    const QStringList log = sandbox.lastLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Protocolo:999 não existe na base de dados: a assinatura fica no Zaza.")));
    EXPECT_TRUE(log.contains(QStringLiteral("Protocolo:998 não existe na base de dados.")));
    EXPECT_TRUE(log.contains(QStringLiteral("PC->Zaza =>Mantidos 1 protocolos assinados na tabela PROTOCOLO [ OK ]")));
    EXPECT_FALSE(log.contains(QStringLiteral("Protocolo:999 Assinatura capturada.")));
    // The signed record is still there, before the courier's open protocols.
    const auto records = sandbox.records(QStringLiteral("PROTOCOLO"));
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].mid(0, 1) + records[0].mid(9, 2), (QStringList{"999", "SN", "12/03/2024"}));
    EXPECT_EQ(records[1][0], QStringLiteral("2"));
    EXPECT_EQ(records[2][0], QStringLiteral("3"));
    EXPECT_EQ(sandbox.value(QStringLiteral("select count(*) from ANEXO_PROTODIGI")), 0);
}

TEST_F(Sync, WithoutACourierSignedRecordsWaitForTheNextSync)
{
    sandbox.putProtocols({protocolRecord(2), protocolRecord(3)});
    sandbox.sign(1);
    conduit.courierAnswers << std::nullopt;
    EXPECT_EQ(conduit.sync(), 0);
    EXPECT_TRUE(sandbox.lastLog().contains(QStringLiteral("Zaza->PC =>Não há portador funcional no Zaza [ OK ]")));
    auto records = sandbox.records(QStringLiteral("PROTOCOLO"));
    ASSERT_EQ(records.size(), 2);   // the signed one, and courier 0's protocol 10
    EXPECT_EQ(records[0][0] + records[0][9], QStringLiteral("2SN"));
    EXPECT_EQ(records[1][0], QStringLiteral("10"));

    sandbox.putCourier(QStringLiteral("3"));
    EXPECT_EQ(conduit.sync(), 0);
    EXPECT_TRUE(sandbox.lastLog().contains(QStringLiteral("Protocolo:2 Assinatura capturada.")));
    EXPECT_EQ(sandbox.value(QStringLiteral("select STATUS from PROTOCOLODIGI where ID = 2")), 2);
}

TEST_F(Sync, ARetryNeverArchivesTwice)
{
    sandbox.putCourier(QStringLiteral("3"));
    sandbox.putProtocols({protocolRecord(2)});
    sandbox.sign(1);
    const auto signedRecords = sandbox.records(QStringLiteral("PROTOCOLO"));
    EXPECT_EQ(conduit.sync(), 0);
    // As if the sync had stopped between its commit and emptying the handheld.
    sandbox.putProtocols(signedRecords);
    EXPECT_EQ(conduit.sync(), 0);
    EXPECT_TRUE(sandbox.lastLog().contains(QStringLiteral("Protocolo:2 Assinatura já arquivada.")));
    EXPECT_EQ(sandbox.value(QStringLiteral("select count(*) from ANEXO_PROTODIGI")), 1);
    EXPECT_EQ(sandbox.records(QStringLiteral("PROTOCOLO")).value(0).value(0), QStringLiteral("3"));
}

TEST_F(Sync, TwoSyncsInOneLoadShareTheLogAndFollowTheDatabaseName)
{
    sandbox.putCourier(QStringLiteral("3"));
    EXPECT_EQ(conduit.sync(), 0);
    const QStringList first = sandbox.lastLog();

    // The desktop program now names another database; the connection kept open follows it.
    const QString other = sandbox.desktop() + QStringLiteral("outra.gdb");
    ASSERT_TRUE(QFile::copy(sandbox.databasePath(), other));
    QFile connection(sandbox.desktop() + QStringLiteral("connection.ini"));
    ASSERT_TRUE(connection.open(QIODevice::WriteOnly));
    connection.write("[CONNECTION]\r\nDATABASENAME=" + QFile::encodeName(other) + "\r\n");
    connection.close();
    sandbox.execute({QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = 3 where ID = 8")});   // the old one only
    EXPECT_EQ(conduit.sync(), 0);
    const QStringList second = sandbox.lastLog();
    EXPECT_EQ(second.mid(0, first.size()), first);
    EXPECT_TRUE(second.mid(first.size()).contains(QStringLiteral("Protocolo: 3 Enviado para Zaza.")));
    EXPECT_FALSE(second.contains(QStringLiteral("Protocolo: 8 Enviado para Zaza.")));
    EXPECT_EQ(sandbox.workFolders().size(), 2);
}

// Everything is committed when the connection closes and opens again for the next sync, so
// a database out of reach by its name at that moment (its file moved, a share gone) fails
// nothing: the log says what was saved and why the connection is not open, no message asks
// for the sync to be run again, and the next sync connects again.
TEST_F(Sync, AConnectionThatCannotOpenAgainAfterTheCommitFailsNoSync)
{
    sandbox.putCourier(QStringLiteral("3"));
    sandbox.putProtocols({protocolRecord(2), protocolRecord(3), protocolRecord(7)});
    sandbox.sign(1);
    sandbox.sign(3);
    // At the last handheld call before the commit (PROTOCOLO closed over the courier's list)
    // the file moves away: the sync's connection keeps working, a new one cannot open.
    const QString away = sandbox.databasePath() + QStringLiteral(".away");
    orv::zaza::FaultInjection::plant(QStringLiteral("SyncCloseDB"),
                                     QStringLiteral("move %1 %2 8 after").arg(sandbox.databasePath(), away));
    EXPECT_EQ(conduit.sync(), 0);
    ASSERT_TRUE(QFile::rename(away, sandbox.databasePath())) << "the database never moved away";

    EXPECT_TRUE(conduit.messages->requests().isEmpty()) << conduit.messages->requests().value(0).text.toStdString();
    const QStringList log = sandbox.lastLog();
    EXPECT_TRUE(log.filter(QStringLiteral("Erro durante sincronização")).isEmpty()) << log.join(u'\n').toStdString();
    EXPECT_FALSE(log.contains(closing().first()));
    const QString reconnect = log.value(log.size() - 4);
    EXPECT_TRUE(reconnect.startsWith(QStringLiteral("A sincronização gravou tudo, mas não foi possível abrir de novo a "
                                                    "conexão com a base de dados; a próxima sincronização a abrirá. "
                                                    "Mensagem original: ")))
        << reconnect.toStdString();
    EXPECT_TRUE(reconnect.contains(sandbox.databasePath())) << "not the error's own text: " << reconnect.toStdString();
    EXPECT_EQ(log.mid(log.size() - 3), closing().mid(1));
    EXPECT_TRUE(hotSyncLog(sandbox).join(u'\n').contains(reconnect));
    // All of it committed: both signatures archived, the handheld holding the open protocol.
    const auto archive = QStringLiteral("select P.ID, A.FILENAME from PROTOCOLODIGI P join ANEXO_PROTODIGI A "
                                        "on A.ID = P.ANEXO_PROTODIGI order by P.ID");
    EXPECT_EQ(sandbox.rows(archive), (QList<QVariantList>{{2, "2_autentico"}, {7, "7_autentico"}}));
    EXPECT_EQ(events(), (QList<QVariantList>{{3, 3, 3}, {3, 1, 3}}));
    EXPECT_EQ(sandbox.records(QStringLiteral("PROTOCOLO")).value(0).value(0), QStringLiteral("3"));

    // The next sync connects again: the courier signed the protocol it sent; the others stay
    // archived once.
    sandbox.sign(1);
    EXPECT_EQ(conduit.sync(), 0);
    EXPECT_TRUE(conduit.messages->requests().isEmpty()) << conduit.messages->requests().value(0).text.toStdString();
    const QStringList next = sandbox.lastLog().mid(log.size());
    EXPECT_TRUE(next.contains(QStringLiteral("Protocolo:3 Assinatura capturada."))) << next.join(u'\n').toStdString();
    EXPECT_EQ(next.mid(next.size() - 4), closing());
    EXPECT_EQ(sandbox.rows(archive), (QList<QVariantList>{{2, "2_autentico"}, {3, "3_autentico"}, {7, "7_autentico"}}));
    EXPECT_EQ(sandbox.attachments(), 3);
}

// Another station's write on a protocol the sync archives, begun before the sync and ended
// once the sync met it (a record window saved late): the sync undoes what it wrote, waits for
// that write, and does it again; it ends well, every signature archived once, the other's write
// kept. log.txt tells each capture once, of the try that stayed, after the line that says what
// the undone try had captured; the undone try leaves no folder behind.
TEST_F(Sync, ASyncWaitsForAnotherStationsWriteOnItsProtocolAndGoesOn)
{
    courierBringsSigned({2, 7});
    const auto other = writeUntilMet(7);
    ASSERT_TRUE(other->held()) << other->failure().toStdString();
    EXPECT_EQ(conduit.sync(), 0);
    EXPECT_TRUE(conduit.messages->requests().isEmpty()) << conduit.messages->requests().value(0).text.toStdString();
    const QStringList log = sandbox.lastLog();
    const QString waited = QStringLiteral("Protocolo:7 está sendo alterado por outra estação: o que a sincronização "
                                          "gravou desde \"Zaza->PC\" foi desfeito (assinaturas capturadas que não "
                                          "ficaram gravadas: 1); ela espera e faz de novo.");
    const qsizetype at = log.indexOf(waited);
    ASSERT_GE(at, 0) << "the sync never met the other's write: " << log.join(u'\n').toStdString();
    for (const QString &captured : {QStringLiteral("Protocolo:2 Assinatura capturada."),
                                    QStringLiteral("Protocolo:7 Assinatura capturada.")}) {
        EXPECT_EQ(log.count(captured), 1) << log.join(u'\n').toStdString();
        EXPECT_GT(log.indexOf(captured), at);
    }
    EXPECT_EQ(log.count(QStringLiteral("Zaza->PC =>Abrir PROTOCOLO [ OK ]")), 1) << log.join(u'\n').toStdString();
    EXPECT_EQ(log.mid(log.size() - 4), closing()) << log.join(u'\n').toStdString();
    // The HotSync log, written as the lines came, shows both tries.
    EXPECT_EQ(hotSyncLog(sandbox).filter(QStringLiteral("Protocolo:2 Assinatura capturada.")).size(), 2);
    EXPECT_EQ(sandbox.claimedFolders(), sandbox.workFolders());
    EXPECT_EQ(sandbox.claimedFolders().size(), 1);
    EXPECT_TRUE(sandbox.archived(2));
    EXPECT_TRUE(sandbox.archived(7));
    EXPECT_EQ(sandbox.attachments(), 2);
    EXPECT_EQ(sandbox.rows(QStringLiteral("select P.ID, A.FILENAME from PROTOCOLODIGI P join ANEXO_PROTODIGI A "
                                          "on A.ID = P.ANEXO_PROTODIGI order by P.ID")),
              (QList<QVariantList>{{2, "2_autentico"}, {7, "7_autentico"}}));
    EXPECT_EQ(events(), (QList<QVariantList>{{3, 1, 3}}));
    // The other's write had ended, committed, when the sync ended.
    EXPECT_EQ(sandbox.value(QStringLiteral("select OBSERVACAO from PROTOCOLODIGI where ID = 7")),
              QStringLiteral("Anotado em outra estação"));
    EXPECT_TRUE(other->commit()) << other->failure().toStdString();
}

// Short meetings with other stations' writes, and between them a redo that lasts longer than
// the sync ever waits (thousands of signatures on a loaded machine): only the time spent
// waiting counts, so the sync goes on after its second wait and ends well.
TEST_F(Sync, ShortWaitsAroundALongRedoNeverFailTheSync)
{
    courierBringsSigned({2, 7});
    writesInTurn(2, std::chrono::seconds(16));
    EXPECT_EQ(conduit.sync(), 0);
    EXPECT_TRUE(conduit.messages->requests().isEmpty()) << conduit.messages->requests().value(0).text.toStdString();
    EXPECT_EQ(met, 2);
    const QStringList log = sandbox.lastLog();
    EXPECT_EQ(log.count(QStringLiteral("Protocolo:2 Assinatura capturada.")), 1) << log.join(u'\n').toStdString();
    EXPECT_EQ(log.count(QStringLiteral("Protocolo:7 Assinatura capturada.")), 1) << log.join(u'\n').toStdString();
    EXPECT_EQ(log.mid(log.size() - 4), closing()) << log.join(u'\n').toStdString();
    EXPECT_EQ(sandbox.claimedFolders().size(), 1) << sandbox.claimedFolders().join(u'\n').toStdString();
    EXPECT_TRUE(sandbox.archived(2));
    EXPECT_TRUE(sandbox.archived(7));
    EXPECT_EQ(sandbox.attachments(), 2);
    EXPECT_EQ(sandbox.value(QStringLiteral("select OBSERVACAO from PROTOCOLODIGI where ID = 7")), QStringLiteral("Anotado 2"));
    EXPECT_TRUE(turns.back()->commit()) << turns.back()->failure().toStdString();
}

// Other stations writing the sync's protocol again and again, each write short: the sync is
// undone ten times, then fails whole, saying so and naming the protocol; nothing stays.
TEST_F(Sync, ASyncUndoneTenTimesFailsNamingTheProtocol)
{
    courierBringsSigned({2, 7});
    writesInTurn(12, std::chrono::seconds(0));
    EXPECT_EQ(conduit.sync(), 0);
    EXPECT_EQ(met, 9);
    const QString told = QStringLiteral("A sincronização foi desfeita 10 vezes por protocolos que outras estações "
                                        "alteravam; por último, o protocolo 7. Nada desta sincronização foi gravado: o "
                                        "Zaza guarda tudo para a próxima.");
    ASSERT_EQ(conduit.messages->requests().size(), 1);
    EXPECT_TRUE(conduit.messages->requests()[0].text.contains(told)) << conduit.messages->requests()[0].text.toStdString();
    expectFailedOnSeven(told, false);
    EXPECT_FALSE(sandbox.archived(2));
    EXPECT_EQ(sandbox.attachments(), 0);
    EXPECT_EQ(sandbox.records(QStringLiteral("PROTOCOLO")).size(), 2);
    EXPECT_TRUE(turns.back()->commit()) << turns.back()->failure().toStdString();
}

// Where the handheld asks for another courier, a PC->Zaza done again after a wait loads the
// courier the operator chose: the choice opens once a sync. (The office's database marks a
// protocol when an event is recorded, so the event meets the other station's write.)
TEST_F(Sync, AHalfDoneAgainAsksForTheCourierNoMore)
{
    sandbox.putCourier(QStringLiteral("3"), QStringLiteral("S"));
    conduit.courierAnswers << 3 << 0;   // Josiane Ribeiro; were it asked again, another
    sandbox.execute({QStringLiteral("create trigger TG_TESTE_EVENTO for PROTOCOLODIGI_VODA after insert as begin "
                                    "update PROTOCOLODIGI set OBSERVACAO = OBSERVACAO where ID = new.PROTOCOLODIGIID; end")});
    const auto other = writeUntilMet(4);
    ASSERT_TRUE(other->held()) << other->failure().toStdString();
    EXPECT_EQ(conduit.sync(), 0);
    EXPECT_TRUE(conduit.messages->requests().isEmpty()) << conduit.messages->requests().value(0).text.toStdString();
    const QStringList log = sandbox.lastLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Protocolo:4 está sendo alterado por outra estação: o que a sincronização "
                                            "gravou desde \"PC->Zaza\" foi desfeito; ela espera e faz de novo.")))
        << "the sync never met the other's write: " << log.join(u'\n').toStdString();
    EXPECT_EQ(conduit.courierChoices.size(), 1);
    EXPECT_EQ(sandbox.records(QStringLiteral("PORTADOR")), (QList<QStringList>{{"4", "Josiane Ribeiro", ""}}));
    EXPECT_EQ(events(), (QList<QVariantList>{{4, 1, 4}, {5, 1, 4}}));
    // The folder of Zaza->PC, committed before, stays.
    EXPECT_EQ(sandbox.claimedFolders(), sandbox.workFolders());
    EXPECT_EQ(sandbox.claimedFolders().size(), 1);
    EXPECT_TRUE(other->commit()) << other->failure().toStdString();
}

// A protocol another station keeps writing (a record window left open): the sync waits for it
// about 15 s, then fails whole, told in Portuguese that names the protocol, none of the
// engine's words; nothing of it stays and, while its message is up, it holds nothing (a
// dispatcher moves a protocol it had archived). Once the other let go, the next sync brings
// everything once.
TEST_F(Sync, AProtocolAnotherStationKeepsWritingFailsTheSyncWholeAndTheNextBringsEverything)
{
    courierBringsSigned({2, 7});
    orv::test::OtherProgramsWrite other(sandbox.databaseName(),
                                        QStringLiteral("update PROTOCOLODIGI set OBSERVACAO = 'Anotado em outra estação' "
                                                       "where ID = 7"),
                                        std::chrono::seconds(60));
    ASSERT_TRUE(other.held()) << other.failure().toStdString();
    bool moved = false;
    QString refused;
    conduit.messages->whileShown([&](const orv::MessageRequest &) {
        moved = orv::test::anotherProgramWrites(
            sandbox.databaseName(), QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = 4 where ID = 2"), &refused);
    });
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(conduit.sync(), 0);
    const qint64 toldAfterMs = took.elapsed();
    EXPECT_TRUE(other.running()) << "the sync was told only after the other's write ended";
    EXPECT_GE(toldAfterMs, 15000) << "told before it waited 15 s for the protocol";
    EXPECT_LT(toldAfterMs, 40000);
    ASSERT_EQ(conduit.messages->requests().size(), 1);
    const QString told = QStringLiteral("O protocolo 7 está sendo alterado por outra estação há mais de 15 segundos. "
                                        "Nada desta sincronização foi gravado: o Zaza guarda tudo para a próxima.");
    const QString text = conduit.messages->requests()[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Uma falha ocorreu durante a sincronização:\n") + told + u'\n'))
        << text.toStdString();
    const QStringList log = sandbox.lastLog();
    expectFailedOnSeven(told, true);
    const QString hotsync = hotSyncLog(sandbox).join(u'\n');
    EXPECT_TRUE(hotsync.contains(told)) << hotsync.toStdString();
    static const QRegularExpression engine(QStringLiteral("deadlock|conflict|concurrent|transaction|lock"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const QString &said : {text, log.join(u'\n'), hotsync})
        EXPECT_FALSE(said.contains(engine)) << said.toStdString();
    EXPECT_TRUE(moved) << "a dispatcher was refused while the failure was shown: " << refused.toStdString();
    EXPECT_FALSE(sandbox.archived(2));
    EXPECT_FALSE(sandbox.archived(7));
    EXPECT_EQ(sandbox.attachments(), 0);
    EXPECT_TRUE(events().isEmpty());
    EXPECT_EQ(sandbox.records(QStringLiteral("PROTOCOLO")).size(), 2);

    ASSERT_TRUE(other.commit()) << other.failure().toStdString();
    EXPECT_EQ(conduit.sync(), 0);
    EXPECT_EQ(conduit.messages->requests().size(), 1) << conduit.messages->requests().last().text.toStdString();
    const QStringList next = sandbox.lastLog().mid(log.size());
    EXPECT_EQ(next.mid(next.size() - 4), closing()) << next.join(u'\n').toStdString();
    EXPECT_TRUE(sandbox.archived(2));
    EXPECT_TRUE(sandbox.archived(7));
    EXPECT_EQ(sandbox.attachments(), 2);
    EXPECT_EQ(sandbox.value(QStringLiteral("select OBSERVACAO from PROTOCOLODIGI where ID = 7")),
              QStringLiteral("Anotado em outra estação"));
}

TEST_F(Sync, AFailureBeforeTakingBackLogsIntoAFolderOfTheLocalTime)
{
    QFile::remove(sandbox.desktop() + QStringLiteral("Skrivo"));
    const QDateTime started = QDateTime::currentDateTime();
    EXPECT_EQ(conduit.sync(), 0);
    const QString error = QStringLiteral("Não existe a ferramenta Skrivo para capturar assinaturas");
    EXPECT_EQ(sandbox.lastLog(), banner().mid(0, 5) + QStringList{
        QStringLiteral("Erro durante sincronização. Mensagem original: ") + error});
    const QString folder = sandbox.workFolders().value(0);
    EXPECT_TRUE(folder.contains(started.toString(QStringLiteral("'/conduit/'yyyyMM'/'dd'/'")))) << folder.toStdString();
    ASSERT_EQ(conduit.messages->requests().size(), 1);
    EXPECT_TRUE(conduit.messages->requests()[0].text.contains(error));
    EXPECT_EQ(hotSyncLog(sandbox).last(), QStringLiteral("20\tProtocolo Zaza - Orv Solutions"));
}

TEST_F(Sync, ARegistrationRefusedByTheSyncManagerEndsAtOnce)
{
    orv::zaza::FaultInjection::failOnce(QStringLiteral("SyncRegisterConduit"), 16394);
    EXPECT_EQ(conduit.sync(), 16394);
    EXPECT_TRUE(sandbox.workFolders().isEmpty());
    EXPECT_TRUE(conduit.messages->requests().isEmpty());
    EXPECT_TRUE(hotSyncLog(sandbox).isEmpty());
}

TEST_F(Sync, AMissingBitmapIsRecordedThoughTheSyncFails)
{
    sandbox.putCourier(QStringLiteral("3"));
    // Record 2 is unsigned but carries strokes, so Skrivo draws it; record 3 is signed
    // without strokes: the counts agree, and record 3's bitmap is missing.
    auto records = QList<QStringList>{protocolRecord(2), protocolRecord(3), protocolRecord(1)};
    records[1][12] = QStringLiteral("1,1 50,50");
    sandbox.putProtocols(records);
    sandbox.sign(1);
    sandbox.sign(3, QStringLiteral("12/03/2024"), QStringLiteral("10:11:12"), QString());
    EXPECT_EQ(conduit.sync(), 0);
    // Protocol 2's signature, said captured, is said not to have stayed.
    const QStringList log = sandbox.lastLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Protocolo:2 Assinatura capturada."))) << log.join(u'\n').toStdString();
    EXPECT_EQ(log.mid(log.size() - 2),
              (QStringList{QStringLiteral("Erro durante sincronização. Mensagem original: Problema no retorno da Assinatura ( Lista )"),
                           QStringLiteral("As assinaturas capturadas acima não ficaram gravadas: continuam no Zaza para a "
                                          "próxima sincronização.")}));
    // Only the lasting event is left: protocol 2's archive and 3's event were rolled back.
    EXPECT_EQ(events(), (QList<QVariantList>{{1, 4, 3}}));
    EXPECT_EQ(sandbox.value(QStringLiteral("select count(*) from ANEXO_PROTODIGI")), 0);
    EXPECT_EQ(sandbox.records(QStringLiteral("PROTOCOLO")).size(), 3);

}

TEST_F(Sync, AnAttachmentTheDatabaseRefusesIsRecordedThoughTheSyncFails)
{
    sandbox.execute({QStringLiteral("alter table ANEXO_PROTODIGI add constraint CK_TESTE check (FILESIZE < 0)")});
    sandbox.putCourier(QStringLiteral("3"));
    sandbox.putProtocols({protocolRecord(2)});
    sandbox.sign(1);
    EXPECT_EQ(conduit.sync(), 0);
    // The generic text leads; the database's own reason follows it.
    const QString line = sandbox.lastLog().last();
    EXPECT_TRUE(line.startsWith(QStringLiteral("Erro durante sincronização. Mensagem original: "
                                               "Problema no retorno da Assinatura ( Não foi possível anexar ): ")))
        << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("CK_TESTE"))) << line.toStdString();
    EXPECT_EQ(events(), (QList<QVariantList>{{2, 5, 3}}));
    EXPECT_EQ(sandbox.value(QStringLiteral("select STATUS from PROTOCOLODIGI where ID = 2")), 1);
    EXPECT_EQ(sandbox.records(QStringLiteral("PROTOCOLO")).size(), 1);
}
