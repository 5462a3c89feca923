#include "tests/app/workspace/WorkspaceFixture.h"

#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/find/ClsLocateForm.h"
#include "app/workspace/DefinirLog.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBError.h"
#include "platform/firebird/IBSQLMonitor.h"
#include "tests/support/OtherProgramsWrite.h"
#include "tests/support/PrivateFirebirdServer.h"

#include <QtCore/QScopeGuard>

namespace {

// A Firebird server of the test's own, started before the database is made on it.
struct OwnServer
{
    orv::test::PrivateFirebirdServer server;
    bool started = server.start();
};

// What the dispatcher reads once the lists were read again on a new connection.
const QString lostAndMadeAgain = QStringLiteral(
    "A conexão com o banco de dados foi perdida e já foi refeita. O que estava sendo gravado pode não ter sido salvo: as "
    "listas mostram o que o banco de dados guarda agora; confira-as antes de repetir a operação.");

} // namespace

// The workspace open on a server that restarts under it (an office's server, restarted while
// the dispatchers' windows stay open).
class WorkspaceRestartTest : protected OwnServer, public WorkspaceTest
{
protected:
    WorkspaceRestartTest()
        : WorkspaceTest([this] { return started ? std::make_unique<DemoDatabase>(server) : std::make_unique<DemoDatabase>(); })
    {
    }

    void SetUp() override
    {
        if (!started)
            GTEST_SKIP() << server.unavailableReason().toStdString();
    }

    // The window on courier 3 (CARLOS: protocols 2 and 3; pending 1, 6, 8, 10), by number.
    std::unique_ptr<TfrmDefinirLog> openOnCarlos()
    {
        auto window = showWindow<TfrmDefinirLog>();
        window->edtOrdem->SetText(QStringLiteral("2"));
        EXPECT_TRUE(daRudo->PORTADOR->locate(QStringLiteral("ID"), 3));
        window->edtPortador->SetText(QStringLiteral("CARLOS"));
        QCoreApplication::processEvents();
        EXPECT_EQ(ids(window->MEMPROTOCOLODIGI_PORT), (QList<int>{2, 3}));
        return window;
    }
};

// The client first answers "invalid transaction handle" on the dead link: it must read as the
// lost connection it is, and the next operation attach again.
TEST_F(WorkspaceRestartTest, AfterARestartTheNextOperationWorksAndNoMessageBlamesTheUser)
{
    struct Case {
        const char *first;   // what the dispatcher does first after the restart
        std::function<void(TfrmDefinirLog &, DemoDatabase &)> run;
    };
    const Case cases[] = {
        {"\">\"",
         [](TfrmDefinirLog &w, DemoDatabase &) {
             w.MEMPROTOCOLODIGI->locate(QStringLiteral("ID"), 1);
             w.CmButton1->click();
         }},
        {"\"<\"",
         [](TfrmDefinirLog &w, DemoDatabase &) {
             w.MEMPROTOCOLODIGI_PORT->locate(QStringLiteral("ID"), 3);
             w.CmButton2->click();
         }},
        {"\"Atualizar\"", [](TfrmDefinirLog &w, DemoDatabase &) { w.btnAtualizar->click(); }},
        {"\">\" after another read on the connection met the broken link (as the keep-alive does)",
         [](TfrmDefinirLog &w, DemoDatabase &database) {
             EXPECT_THROW(database.texts(QStringLiteral("select 1 from RDB$DATABASE")), orv::IBError);
             w.MEMPROTOCOLODIGI->locate(QStringLiteral("ID"), 1);
             w.CmButton1->click();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        auto window = openOnCarlos();
        ASSERT_TRUE(server.restart()) << server.unavailableReason().toStdString();
        messages = std::make_shared<orv::ScriptedMessagePresenter>();
        orv::MessagePresenter::install(messages);
        c.run(*window, db);
        for (const QString &text : shown())
            EXPECT_TRUE(text.contains(QStringLiteral("conexão com o banco de dados foi perdida"))) << text.toStdString();

        // The next assignment works, on the courier the window shows.
        const qsizetype told = messages->requests().size();
        ASSERT_TRUE(window->MEMPROTOCOLODIGI->locate(QStringLiteral("ID"), 8));
        window->CmButton1->click();
        EXPECT_EQ(messages->requests().size(), told) << shown().join(u'\n').toStdString();
        EXPECT_EQ(courierOf(8), QStringLiteral("3"));
        EXPECT_TRUE(ids(window->MEMPROTOCOLODIGI_PORT).contains(8));

        // "Atualizar" shows what the database holds.
        window->btnAtualizar->click();
        EXPECT_EQ(window->edtPortador->Text(), QStringLiteral("CARLOS"));
        const QStringList held = db.texts(QStringLiteral("select ID from PROTOCOLODIGI where STATUS = 1 and VODA_PORTADORID = 3 order by ID"));
        QList<int> expected;
        for (const QString &id : held)
            expected << id.toInt();
        EXPECT_EQ(ids(window->MEMPROTOCOLODIGI_PORT), expected);
        EXPECT_FALSE(ids(window->MEMPROTOCOLODIGI).contains(8));
        EXPECT_TRUE(ids(window->MEMPROTOCOLODIGI).contains(10));

        // As it was, for the next case.
        window->close();
        db.exec({QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = null where ID in (1, 8)"),
                 QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = 3 where ID = 3")});
    }
}

// The server restarts as "<" takes 3 back from CARLOS, after another program gave him 10: the
// dispatcher reads that what was being written may not have been saved, never that it was not
// done (a commit whose answer was lost may have landed), and the lists show what the database
// holds.
TEST_F(WorkspaceRestartTest, AWriteCutByARestartMayHaveLandedAndTheListsShowWhatTheDatabaseHolds)
{
    auto window = openOnCarlos();
    QString failure;
    ASSERT_TRUE(orv::test::anotherProgramWrites(db.databaseName(),
                                                QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = 3 where ID = 10"),
                                                &failure))
        << failure.toStdString();
    orv::IBDatabase *connection = db.module()->dbMain;
    const orv::TraceFlags flags = connection->traceFlags();
    connection->setTraceFlags(orv::TraceFlag::QExecute);
    bool restarted = false;
    orv::IBSQLMonitor::setListener([&](orv::TraceFlag, const QString &text, const QDateTime &) {
        if (!restarted && text.contains(QLatin1String("update PROTOCOLODIGI set VODA_PORTADORID = null")))
            restarted = server.restart();
    });
    const auto quiet = qScopeGuard([&] {
        orv::IBSQLMonitor::setListener(nullptr);
        connection->setTraceFlags(flags);
    });
    ASSERT_TRUE(window->MEMPROTOCOLODIGI_PORT->locate(QStringLiteral("ID"), 3));
    window->CmButton2->click();
    ASSERT_TRUE(restarted) << server.unavailableReason().toStdString();

    // The lists were read on a new connection already: the message says so, and nothing of a
    // connection still to be made.
    ASSERT_EQ(messages->requests().size(), 1);
    EXPECT_EQ(messages->requests().first().text, lostAndMadeAgain);
    EXPECT_EQ(ids(window->MEMPROTOCOLODIGI_PORT), (QList<int>{2, 3, 10}));
    EXPECT_EQ(courierOf(3), QStringLiteral("3"));
}

// The server restarted between the transfer's two statements: nothing moved, and the
// dispatcher is told that it may not have been saved, with the lists read again.
TEST_F(WorkspaceRestartTest, ATransferCutByARestartMovesNothingAndSaysSo)
{
    // 1,500 protocols of courier 3 besides 2 and 3: two IN lists' worth.
    addOpenProtocols(1500, 3);
    auto window = showWindow<TfrmDefinirLog>();
    ASSERT_TRUE(daRudo->PORTADOR->locate(QStringLiteral("ID"), 3));
    window->edtPortador->SetText(QStringLiteral("CARLOS"));
    QCoreApplication::processEvents();
    ASSERT_EQ(window->MEMPROTOCOLODIGI_PORT->recordCount(), 1502);

    orv::IBDatabase *connection = db.module()->dbMain;
    const orv::TraceFlags flags = connection->traceFlags();
    connection->setTraceFlags(orv::TraceFlag::QExecute);
    int moves = 0;
    bool restarted = false;
    orv::IBSQLMonitor::setListener([&](orv::TraceFlag, const QString &text, const QDateTime &) {
        if (text.contains(QLatin1String("UPDATE PROTOCOLODIGI set VODA_PORTADORID")) && ++moves == 2)
            restarted = server.restart();
    });
    const auto quiet = qScopeGuard([&] {
        orv::IBSQLMonitor::setListener(nullptr);
        connection->setTraceFlags(flags);
    });
    whenShown<TClsLocateForm>([](TClsLocateForm *dialog) {
        dialog->DataSet()->locate(QStringLiteral("ID"), 5);
        dialog->SetModalResult(mrOk);
    });
    messages->queueAnswer(orv::IdYes);
    window->CmButton3->click();
    ASSERT_TRUE(restarted) << server.unavailableReason().toStdString();

    ASSERT_EQ(messages->requests().size(), 2);
    EXPECT_EQ(messages->requests().last().text, lostAndMadeAgain);
    EXPECT_EQ(db.texts(QStringLiteral("select count(*) from PROTOCOLODIGI where STATUS = 1 and VODA_PORTADORID = 3")),
              QStringList{QStringLiteral("1502")});
}
