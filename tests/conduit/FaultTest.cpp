// Every stand-in function a sync calls fails in turn, before and after its effect, and the
// sync runs again: no signature is ever lost from the handheld before the database holds
// it, and after the retry each signed protocol is archived once, with its bitmap.

#include "tests/conduit/ConduitInProcess.h"
#include "tests/conduit/ConduitSandbox.h"

#include "platform/zaza-desktop/common/FaultInjection.h"
#include "platform/zaza-desktop/scripting/ScriptedAnswers.h"

#include <QtCore/QFile>
#include <QtCore/QScopeGuard>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using orv::test::ConduitInProcess;
using orv::test::ConduitSandbox;
using orv::test::protocolRecord;
using orv::zaza::FaultInjection;

namespace {

// The functions of the desktop libraries a sync calls; a failure of each is planted.
const char *const kSyncCalls[] = {
    "SyncRegisterConduit", "SyncUnRegisterConduit", "LogAddEntry", "SyncYieldCycles",
    "SyncOpenDB", "SyncCloseDB", "SyncReadDBAppInfoBlock",
    "SyncWriteDBAppInfoBlock", "SyncGetDBRecordCount", "SyncResetRecordIndex", "SyncReadRecordByIndex",
    "SyncReadOpenDbInfo", "SyncWriteRec", "SyncDeleteRec",
};

// The handheld of a courier with three protocols back, two of them signed.
void prepare(const ConduitSandbox &sandbox)
{
    sandbox.putCourier(QStringLiteral("3"));
    sandbox.putProtocols({protocolRecord(2), protocolRecord(3), protocolRecord(7)});
    sandbox.sign(1);
    sandbox.sign(3, QStringLiteral("13/03/2024"));
}

// Each signed protocol is archived, or still signed on the handheld (or both, when the sync
// stopped between its commit and emptying the handheld).
void expectNothingLost(ConduitSandbox &sandbox, const std::string &when)
{
    for (int id : {2, 7})
        EXPECT_TRUE(sandbox.archived(id) || sandbox.signedOnHandheld(id)) << "protocol " << id << " lost " << when;
}

// After a sync that ran through: each archived once, with its own stamped bitmap, and gone
// from the handheld.
void expectTakenBackOnce(ConduitSandbox &sandbox)
{
    EXPECT_EQ(sandbox.rows(QStringLiteral("select P.ID, A.FILENAME from PROTOCOLODIGI P join ANEXO_PROTODIGI A "
                                          "on A.ID = P.ANEXO_PROTODIGI where P.ID in (2, 7) order by P.ID")),
              (QList<QVariantList>{{2, "2_autentico"}, {7, "7_autentico"}}));
    EXPECT_EQ(sandbox.attachments(), 2);
    EXPECT_FALSE(sandbox.signedOnHandheld(2));
    EXPECT_FALSE(sandbox.signedOnHandheld(7));
}

} // namespace

TEST(Faults, TheTableHoldsEveryCallOfASync)
{
    ConduitSandbox sandbox;
    prepare(sandbox);
    QFile trace(FaultInjection::traceFile());
    ASSERT_TRUE(trace.open(QIODevice::WriteOnly));
    trace.close();
    ConduitInProcess conduit;
    EXPECT_EQ(conduit.sync(), 0);
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    QStringList called;
    for (const QByteArray &line : trace.readAll().split('\n'))
        if (!line.isEmpty() && !called.contains(QString::fromLatin1(line.split(' ').value(0))))
            called << QString::fromLatin1(line.split(' ').value(0));
    QStringList listed;
    for (const char *name : kSyncCalls)
        listed << QString::fromLatin1(name);
    for (const QString &name : called)
        EXPECT_TRUE(listed.contains(name)) << name.toStdString() << " is called but not in the table";
    for (const QString &name : listed)
        EXPECT_TRUE(called.contains(name)) << name.toStdString() << " is in the table but not called";
}

// One fault: a function, and its rule in fail-once.txt's syntax.
struct Fault
{
    const char *function;
    const char *rule;
};

std::string faultName(const testing::TestParamInfo<Fault> &info)
{
    QString name = QString::fromLatin1(info.param.function) + u'_' + QString::fromLatin1(info.param.rule);
    return name.replace(u' ', u'_').toStdString();
}

class EveryCallFailingOnce : public testing::TestWithParam<Fault>
{
};

TEST_P(EveryCallFailingOnce, LosesNothing)
{
    const Fault fault = GetParam();
    ConduitSandbox sandbox;
    prepare(sandbox);
    ConduitInProcess conduit;
    FaultInjection::plant(QString::fromLatin1(fault.function), QString::fromLatin1(fault.rule));
    conduit.sync();
    EXPECT_FALSE(FaultInjection::take(fault.function)) << "the planted fault was not reached";
    expectNothingLost(sandbox, "after the failed sync");
    conduit.courierAnswers << 2;   // Carlos, when the handheld lost its courier
    EXPECT_EQ(conduit.sync(), 0);
    const QStringList log = sandbox.lastLog();
    EXPECT_EQ(log.value(log.size() - 3), QStringLiteral("Trasferencia finalizada com sucesso. [ OK ]"));
    expectTakenBackOnce(sandbox);
}

class KillPoint : public testing::TestWithParam<Fault>
{
};

// The HotSync Manager's process ends at a call, a crash between two steps: before the
// commit (halfway through the records), after it and before the records that came back
// leave the handheld, as they leave it, and while the courier's protocols go out. The next
// HotSync puts everything right.
TEST_P(KillPoint, TheNextHotSyncTakesEverythingBackOnce)
{
    const Fault fault = GetParam();
    ConduitSandbox sandbox;
    prepare(sandbox);
    ASSERT_EQ(sandbox.run(QStringLiteral("regsvr32"), {QStringLiteral("/s"), sandbox.library()}).exitCode, 0);
    FaultInjection::plant(QString::fromLatin1(fault.function), QString::fromLatin1(fault.rule));
    const auto crashed = sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("sync"), QStringLiteral("Carlos")});
    EXPECT_EQ(crashed.exitCode, -1) << crashed.out.toStdString();
    EXPECT_FALSE(FaultInjection::take(fault.function)) << "the kill point was not reached";
    expectNothingLost(sandbox, "after the crash");
    const auto retry = sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("sync"), QStringLiteral("Carlos")});
    EXPECT_EQ(retry.exitCode, 0) << retry.out.toStdString();
    expectTakenBackOnce(sandbox);
}

INSTANTIATE_TEST_SUITE_P(Faults, KillPoint, testing::Values(
    Fault{"SyncReadRecordByIndex", "kill 5"}, Fault{"SyncDeleteRec", "kill 2"},
    Fault{"SyncDeleteRec", "kill 4 after"}, Fault{"SyncWriteRec", "kill 2"}),
    faultName);

// Every call once before its effect; those that change the handheld also after it; and
// calls halfway through a table.
INSTANTIATE_TEST_SUITE_P(Faults, EveryCallFailingOnce, testing::Values(
    Fault{"SyncRegisterConduit", "16405"}, Fault{"SyncUnRegisterConduit", "16405"},
    Fault{"LogAddEntry", "16405"}, Fault{"SyncYieldCycles", "16405"},
    Fault{"SyncOpenDB", "16405"}, Fault{"SyncOpenDB", "16405 1 after"},
    Fault{"SyncCloseDB", "16405"}, Fault{"SyncCloseDB", "16405 1 after"}, Fault{"SyncCloseDB", "16405 3"},
    Fault{"SyncReadDBAppInfoBlock", "16405"},
    Fault{"SyncWriteDBAppInfoBlock", "16405"}, Fault{"SyncWriteDBAppInfoBlock", "16405 1 after"},
    Fault{"SyncGetDBRecordCount", "16405"}, Fault{"SyncResetRecordIndex", "16405"},
    Fault{"SyncReadRecordByIndex", "16405"}, Fault{"SyncReadRecordByIndex", "16405 4"},
    Fault{"SyncReadOpenDbInfo", "16405"},
    Fault{"SyncWriteRec", "16405"}, Fault{"SyncWriteRec", "16405 1 after"}, Fault{"SyncWriteRec", "16405 2"},
    Fault{"SyncDeleteRec", "16405"}, Fault{"SyncDeleteRec", "16405 1 after"}, Fault{"SyncDeleteRec", "16405 3 after"}),
    faultName);

namespace {

// What the courier's handheld holds: PORTADOR's records and PROTOCOLO's.
using Handheld = std::pair<QList<QStringList>, QList<QStringList>>;

Handheld handheldOf(const ConduitSandbox &sandbox)
{
    return {sandbox.records(QStringLiteral("PORTADOR")), sandbox.records(QStringLiteral("PROTOCOLO"))};
}

} // namespace

// A courier's handheld registered and loaded by a first HotSync; a HotSync cut at the kill
// point of the test's parameter.
class CutHotSync : public testing::TestWithParam<Fault>
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(sandbox.run(QStringLiteral("regsvr32"), {QStringLiteral("/s"), sandbox.library()}).exitCode, 0);
        sandbox.putCourier(QStringLiteral("3"));
        ASSERT_EQ(hotsync().exitCode, 0);
    }

    orv::test::ProgramRun hotsync()
    {
        return sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("sync"), QStringLiteral("Carlos")});
    }

    // The handheld as the cut HotSync left it.
    Handheld cutHotSync()
    {
        const Fault fault = GetParam();
        FaultInjection::plant(QString::fromLatin1(fault.function), QString::fromLatin1(fault.rule));
        const auto crashed = hotsync();
        EXPECT_EQ(crashed.exitCode, -1) << crashed.out.toStdString();
        EXPECT_FALSE(FaultInjection::take(fault.function)) << "the kill point was not reached";
        return handheldOf(sandbox);
    }

    ConduitSandbox sandbox;
};

using CutLoad = CutHotSync;

// The courier's list came with an earlier HotSync; he signed one protocol and the office gave
// him two more. The next HotSync is cut while his protocols go out, at a call among the
// records: each of the handheld's databases then holds what it held before or its whole new
// content, never less; and the HotSync after it knows the courier without asking.
TEST_P(CutLoad, LeavesTheOldOrTheWholeNewContent)
{
    sandbox.sign(1);
    sandbox.execute({QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = 3 where ID in (8, 10)")});
    const Handheld before = handheldOf(sandbox);
    const Handheld cut = cutHotSync();

    const auto retry = hotsync();   // nothing in the answer file: a question would fail it
    EXPECT_EQ(retry.exitCode, 0) << retry.out.toStdString();
    const QStringList log = sandbox.lastLog();
    EXPECT_EQ(log.value(log.size() - 3), QStringLiteral("Trasferencia finalizada com sucesso. [ OK ]"));
    const Handheld after = handheldOf(sandbox);
    ASSERT_NE(after.second, before.second);
    EXPECT_TRUE(cut == before || cut == after) << "after the cut: " << testing::PrintToString(cut);
    EXPECT_EQ(sandbox.attachments(), 1);
    EXPECT_TRUE(sandbox.archived(2));
}

// Calls in the order the load makes them: PORTADOR's old record removed and its new one
// written, PROTOCOLO's old records removed and the new ones written, each database closed.
INSTANTIATE_TEST_SUITE_P(Faults, CutLoad, testing::Values(
    Fault{"SyncDeleteRec", "kill"}, Fault{"SyncWriteRec", "kill 1 after"}, Fault{"SyncCloseDB", "kill 6 after"},
    Fault{"SyncDeleteRec", "kill 2 after"}, Fault{"SyncDeleteRec", "kill 3 after"}, Fault{"SyncWriteRec", "kill 2"},
    Fault{"SyncWriteRec", "kill 3 after"}, Fault{"SyncWriteRec", "kill 4 after"}, Fault{"SyncCloseDB", "kill 8"},
    Fault{"SyncCloseDB", "kill 8 after"}),
    faultName);

using CutCourierChange = CutHotSync;

// The handheld passes to another courier, whom the operator names; the HotSync is cut as
// the new courier's protocols go out. The courier is written first: the handheld keeps the
// old courier with his list, or names the new one beside the list it held or with his whole
// list, never the old courier with the new list.
TEST_P(CutCourierChange, NeverGivesTheNewListToTheOldCourier)
{
    ASSERT_EQ(sandbox.run(QStringLiteral("handheld"), {"edit", "Carlos", "PORTADOR", "1", "3", "S"}).exitCode, 0);
    sandbox.execute({QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = 5 where ID in (8, 10)")});
    qputenv("ZAZA_DESKTOP_ANSWERS", QFile::encodeName(sandbox.answersFile()));
    const auto noAnswers = qScopeGuard([] { qunsetenv("ZAZA_DESKTOP_ANSWERS"); });
    for (int i = 0; i < 2; ++i)   // the cut HotSync's choice, and the next one's if it asks again
        orv::zaza::ScriptedAnswers::add(QStringLiteral("SelPortador"), QStringLiteral("5"));   // Marcos Teixeira
    const Handheld before = handheldOf(sandbox);
    const Handheld cut = cutHotSync();

    const auto retry = hotsync();
    EXPECT_EQ(retry.exitCode, 0) << retry.out.toStdString();
    const Handheld after = handheldOf(sandbox);
    ASSERT_EQ(after.first, (QList<QStringList>{{"5", "Marcos Teixeira", ""}}));
    ASSERT_NE(after.second, before.second);
    EXPECT_TRUE(cut.first == before.first || cut.first == after.first) << testing::PrintToString(cut.first);
    EXPECT_TRUE(cut.second == before.second || cut.second == after.second) << testing::PrintToString(cut.second);
    EXPECT_FALSE(cut.first == before.first && cut.second == after.second);
}

// Before the courier's database closes, after it, halfway through the list, after the list.
INSTANTIATE_TEST_SUITE_P(Faults, CutCourierChange, testing::Values(
    Fault{"SyncWriteRec", "kill 1 after"}, Fault{"SyncCloseDB", "kill 6 after"}, Fault{"SyncWriteRec", "kill 2 after"},
    Fault{"SyncCloseDB", "kill 8 after"}),
    faultName);

using CutBetweenCommits = CutHotSync;

// The courier's list came with an earlier HotSync and goes back unsigned. The next HotSync is
// killed, or fails, after taking the records back is committed and before the load that
// follows is: the handheld still holds them, or already the new list whose sends were not
// committed. Each return gets its event once: the HotSync after the cut finds them logged,
// and the one after it logs the next return.
TEST_P(CutBetweenCommits, LogsEachReturnOnce)
{
    const Fault fault = GetParam();
    FaultInjection::plant(QString::fromLatin1(fault.function), QString::fromLatin1(fault.rule));
    hotsync();
    EXPECT_FALSE(FaultInjection::take(fault.function)) << "the fault was not reached";
    // "protocol event courier", in the order written.
    const auto events = [&] {
        QStringList list;
        for (const QVariantList &row : sandbox.rows(QStringLiteral(
                 "select PROTOCOLODIGIID || ' ' || ACAO || ' ' || SINCRONIZADORID from PROTOCOLODIGI_VODA where ID > 2 order by ID")))
            list << row.value(0).toString();
        return list;
    };
    const QString sent2 = QStringLiteral("2 1 3"), sent3 = QStringLiteral("3 1 3"), back2 = QStringLiteral("2 3 3"),
                  back3 = QStringLiteral("3 3 3");
    ASSERT_EQ(events(), (QStringList{sent2, sent3, back2, back3})) << "not cut between the commits";
    for (int run = 1; run <= 2; ++run) {
        const auto retry = hotsync();
        ASSERT_EQ(retry.exitCode, 0) << run << retry.out.toStdString();
    }
    EXPECT_EQ(events(), (QStringList{sent2, sent3, back2, back3, sent2, sent3, back2, back3, sent2, sent3}));
}

// The calls after the first commit, in the order the HotSync makes them: PROTOCOLO closed
// after taking back, PORTADOR's record replaced, PROTOCOLO's records removed and the list
// written, PROTOCOLO closed; killed before a call or after it, or failing there.
INSTANTIATE_TEST_SUITE_P(Faults, CutBetweenCommits, testing::Values(
    Fault{"SyncCloseDB", "kill 4"}, Fault{"SyncCloseDB", "kill 4 after"}, Fault{"SyncDeleteRec", "kill"},
    Fault{"SyncWriteRec", "kill 1 after"}, Fault{"SyncDeleteRec", "kill 3 after"}, Fault{"SyncWriteRec", "kill 3"},
    Fault{"SyncCloseDB", "kill 8"}, Fault{"SyncCloseDB", "kill 8 after"},
    Fault{"SyncWriteRec", "16405 2"}, Fault{"SyncCloseDB", "16405 8"}),
    faultName);

class RestoreFailing : public testing::TestWithParam<std::vector<Fault>>
{
};

// The load fails at the courier's second protocol, and putting the handheld's records back
// fails too: the database is not closed over what is left of it, so the handheld keeps
// what it held, and the message gives both failures. The next HotSync loads the list.
TEST_P(RestoreFailing, TheHandheldKeepsWhatItHeld)
{
    ConduitSandbox sandbox;
    prepare(sandbox);
    sandbox.execute({QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = 3 where ID in (8, 10)")});
    const QList<QStringList> before = sandbox.records(QStringLiteral("PROTOCOLO"));
    ConduitInProcess conduit;
    for (const Fault &fault : GetParam())
        FaultInjection::plant(QString::fromLatin1(fault.function), QString::fromLatin1(fault.rule));
    conduit.sync();
    for (const Fault &fault : GetParam())
        EXPECT_FALSE(FaultInjection::take(fault.function)) << fault.function << " was not reached";
    EXPECT_EQ(sandbox.records(QStringLiteral("PROTOCOLO")), before);
    ASSERT_EQ(conduit.messages->requests().size(), 1);
    const QString message = conduit.messages->requests()[0].text;
    EXPECT_TRUE(message.contains(QStringLiteral("Não foi possível restaurar a tabela PROTOCOLO do Zaza, que fica como "
                                                "estava, sem ser fechada: ")))
        << message.toStdString();

    EXPECT_EQ(conduit.sync(), 0);
    QStringList ids;
    for (const QStringList &r : sandbox.records(QStringLiteral("PROTOCOLO")))
        ids << r.value(0);
    EXPECT_EQ(ids, (QStringList{"3", "8", "10"}));
    expectTakenBackOnce(sandbox);
}

// The load's writes: PORTADOR's record, then the courier's protocols 3, 8 and 10. The second
// of these fails; then putting back fails at removing what was written, or at writing the
// old records again.
INSTANTIATE_TEST_SUITE_P(Faults, RestoreFailing, testing::Values(
    std::vector<Fault>{{"SyncWriteRec", "16405 3"}, {"SyncDeleteRec", "16405 5"}},
    std::vector<Fault>{{"SyncWriteRec", "16405 3"}, {"SyncWriteRec", "16405 2"}}));
