/*
 * Drives the dispatcher's window, and the assignment class under it, against a real database:
 * giving protocols to a courier, taking them back, transferring a whole list, dragging cards, and
 * opening reports and the route page. A test changes rows before the window opens to set the
 * scene, or after it to make its lists stale. It then clicks and compares the database, the two
 * lists, the fill counts and the messages. Rivals come in three forms: a second connection in this
 * process, another program holding or committing a write, and two racing programs started together
 * through files.
 */
#include "tests/app/workspace/WorkspaceFixture.h"

#include "CmLib/core/data/CmIBSQL.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/ui/common/CmMessages.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/find/ClsLocateForm.h"
#include "app/reports/ItineraryData.h"
#include "app/reports/dialogs/SelItinerario.h"
#include "app/reports/dialogs/SelProtocolosPortador.h"
#include "app/workspace/CourierAssignment.h"
#include "app/workspace/DefinirLog.h"
#include "app/workspace/ProtocolCardList.h"
#include "tests/support/OtherProgramsWrite.h"
#include "tests/support/ServerRequests.h"

#include <QtCore/QMimeData>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>
#include <QtWidgets/QListView>

namespace {

// The window on courier 3 (CARLOS: protocols 2 and 3).
void showCourier(TfrmDefinirLog &window, int courier)
{
    // A failed assertion leaves this helper alone, and the test calling it goes on. The courier is
    // located first because the window is given that record's USUARIO as its text.
    ASSERT_TRUE(daRudo->PORTADOR->locate(QStringLiteral("ID"), courier));
    window.edtPortador->SetText(daRudo->PORTADOR->fieldByName(QStringLiteral("USUARIO"))->asString());
    QCoreApplication::processEvents();
}

void selectRow(orv::DataSet *list, int id)
{
    // The buttons work on the list's current record, so this stands for the user's choice of a
    // card.
    ASSERT_TRUE(list->locate(QStringLiteral("ID"), id));
}

// The protocol of the card a list shows chosen; 0 when none.
int chosenCard(ProtocolCardList *list)
{
    // The view tells whether a card is chosen; the data set is asked as well, since an empty one
    // has no ID to read.
    if (!list->view()->currentIndex().isValid() || list->dataSet()->isEmpty())
        return 0;
    return list->dataSet()->fieldByName(QStringLiteral("ID"))->asInteger();
}

// A connection of its own to the database, as another station has. Its write waits, not
// yet committed, for its user (a record window's provisional post).
struct Station
{
    explicit Station(const orv::IBDatabase &main)
    {
        // The name and connection parameters are the main connection's, so both reach the same
        // data while their transactions stay apart.
        database.setDatabaseName(main.databaseName());
        database.setParams(main.params());
        database.open();
        transaction.setDefaultDatabase(&database);
        // With nowait a write on a row another transaction holds fails at once. Both stations live
        // in one thread here: a write that waited would wait for a commit this thread could not
        // reach.
        transaction.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    }
    ~Station()
    {
        // A write still held when the station goes out of scope is committed, not undone; a test
        // that wants it undone must roll back first. The transaction ends before its connection
        // closes.
        if (transaction.inTransaction())
            transaction.commit();
        database.close();
    }
    // Declared before the transaction, so it is destroyed after it.
    TOrvIBDatabase database;
    TOrvIBTransaction transaction;
};

// Another station's write on the protocol, not yet committed, when this one writes.
void holdUncommitted(Station &other, int protocol, int courier)
{
    // The transaction is still open on return, and the row stays locked until the caller ends it
    // or the station is destroyed. The courier written may be the one the row already has: the
    // update locks it just the same.
    other.transaction.startTransaction();
    TCmIBSQL update;
    update.setDatabase(&other.database);
    update.setTransaction(&other.transaction);
    update.setSql(QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = %1 where ID = %2").arg(courier).arg(protocol));
    update.execQuery();
}

} // namespace

TEST_F(WorkspaceTest, AssigningMovesTheCardAndWritesTheCourier)
{
    auto window = showWindow<TfrmDefinirLog>();
    selectRow(window->MEMPROTOCOLODIGI, 8);
    window->CmButton1->click();
    // The window opened on the logged user, who is courier 1, so no courier had to be chosen.
    EXPECT_EQ(courierOf(8), QStringLiteral("1"));
    EXPECT_FALSE(ids(window->MEMPROTOCOLODIGI).contains(8));
    EXPECT_EQ(ids(window->MEMPROTOCOLODIGI_PORT), (QList<int>{8}));
    // The one fill is the window's opening.
    EXPECT_TRUE(messages->requests().isEmpty());
    // The lists were changed in place, not rebuilt.
    EXPECT_EQ(window->PendingFillCount(), 1);
}

// A dispatcher's clicks, counted as the server gets them: the window keeps its updates prepared
// from one click to the next, so a click is its transaction's start, the update and the commit.
TEST_F(WorkspaceTest, AClickCostsTheServerNoPrepareOnceTheWindowMadeOne)
{
    auto window = showWindow<TfrmDefinirLog>();
    showCourier(*window, 3);
    // Two clicks that leave protocol 8 nobody's again, so the pair can be repeated without end.
    const auto giveAndTakeBack = [&] {
        selectRow(window->MEMPROTOCOLODIGI, 8);
        window->CmButton1->click();
        selectRow(window->MEMPROTOCOLODIGI_PORT, 8);
        window->CmButton2->click();
    };
    giveAndTakeBack();   // each update prepared once, as the window first writes
    constexpr int rounds = 10;
    // Counted after the first pair, so the prepares made there stay out of the average.
    const long long before = orv::test::requestsSentToLoopback();
    for (int round = 0; round < rounds; ++round)
        giveAndTakeBack();
    // 10 rounds of 2 clicks make 20 clicks: 60 requests give 3.0 and pass, while one more request
    // per click gives 4.0 and fails.
    const double perClick = double(orv::test::requestsSentToLoopback() - before) / (2 * rounds);
    EXPECT_TRUE(messages->requests().isEmpty());
    EXPECT_EQ(courierOf(8), QString());
    // Without this a counter that saw no traffic would meet the upper limit too.
    EXPECT_GT(perClick, 0.0) << "no request reached the server";
    EXPECT_LE(perClick, 3.5);
}

TEST_F(WorkspaceTest, TwoStationsAssigningOneProtocolOneWinsTheOtherIsTold)
{
    // Opened before the other station writes, so that its list still offers protocol 1.
    auto window = showWindow<TfrmDefinirLog>();
    {
        Station other(*db.module()->dbMain);
        CourierAssignment theirs(&other.database, &other.transaction);
        EXPECT_EQ(theirs.Assign(1, 4), CourierAssignment::Outcome::Moved);
        // The same protocol has a courier by now, so the second assignment finds it changed. It is
        // not being written by anyone else, which would be the other outcome.
        EXPECT_EQ(theirs.Assign(1, 5), CourierAssignment::Outcome::Changed);
    }
    selectRow(window->MEMPROTOCOLODIGI, 1);
    window->CmButton1->click();
    EXPECT_EQ(courierOf(1), QStringLiteral("4"));
    ASSERT_EQ(messages->requests().size(), 1);
    EXPECT_TRUE(messages->requests().first().text.startsWith(QStringLiteral("O protocolo 1 não foi incluído")));
    // Refreshed: the protocol left the pending list and joined nobody's list here.
    EXPECT_FALSE(ids(window->MEMPROTOCOLODIGI).contains(1));
    EXPECT_TRUE(ids(window->MEMPROTOCOLODIGI_PORT).isEmpty());
    // One fill at the opening and one after the refusal.
    EXPECT_EQ(window->PendingFillCount(), 2);
}

TEST_F(WorkspaceTest, AWriteAnotherStationHasNotCommittedYetCountsAsTaken)
{
    using Outcome = CourierAssignment::Outcome;
    // The protocol held must be the one the function writes, and the function must work twice:
    // refused while the row is held, then moved.
    struct Case {
        const char *what;
        int held;
        std::function<Outcome(CourierAssignment &)> write;
    };
    // Protocol 1 is nobody's; 2 and 3 are courier 3's, as the take back and the transfer require
    // of the rows they change. Using three protocols keeps one case's result out of the next.
    const Case cases[] = {
        {"assign", 1, [](CourierAssignment &a) { return a.Assign(1, 5); }},
        {"take back", 2, [](CourierAssignment &a) { return a.Unassign(2, 3); }},
        {"transfer", 3,
         [](CourierAssignment &a) {
             // A transfer reports lists of what stayed, not one outcome, so it is translated:
             // nothing left behind is Moved, protocol 3 alone among those being written is
             // BeingWritten, and the rest is Changed.
             const CourierAssignment::NotMoved notMoved = a.Transfer({3}, 3, 5);
             return notMoved.isEmpty() ? Outcome::Moved
                                       : notMoved.beingWritten == QList<int>{3} ? Outcome::BeingWritten : Outcome::Changed;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Station other(*db.module()->dbMain);
        holdUncommitted(other, c.held, 4);
        Station mine(*db.module()->dbMain);
        CourierAssignment assignment(&mine.database, &mine.transaction);
        EXPECT_EQ(c.write(assignment), Outcome::BeingWritten);
        // The loser's transaction goes on: its next write works once the other one ends.
        other.transaction.rollback();
        // The rollback gave the row its former courier back, so the same write applies. After a
        // commit the protocol would be courier 4's and the answer Changed.
        EXPECT_EQ(c.write(assignment), Outcome::Moved);
    }
}

// The protocol is still what the list shows, being written: nothing to rebuild.
TEST_F(WorkspaceTest, TheLoserOfARaceNotYetCommittedIsToldTheProtocolIsBeingWritten)
{
    auto window = showWindow<TfrmDefinirLog>();
    Station other(*db.module()->dbMain);
    // Written after the window's lists were read and not committed, so a new read would still show
    // protocol 1 as nobody's.
    holdUncommitted(other, 1, 4);
    selectRow(window->MEMPROTOCOLODIGI, 1);
    window->CmButton1->click();
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Atenção!: O protocolo 1 não foi incluído: está sendo alterado por outra "
                                                  "estação ou por uma sincronização; tente novamente em instantes.")});
    // Still the opening's fill alone, unlike the refusal of a committed change, which rebuilds the
    // lists.
    EXPECT_EQ(window->PendingFillCount(), 1);
    EXPECT_TRUE(ids(window->MEMPROTOCOLODIGI).contains(1));
    // The other station's write survives the refused click and takes effect on its commit.
    other.transaction.commit();
    EXPECT_EQ(courierOf(1), QStringLiteral("4"));
}

// Another program writing the protocol clicked (not yet committed) or having changed it (given
// it to JOSIANE): the click is refused saying which, the card chosen stays chosen while the
// protocol is still in its list and none is chosen once it left it, so the obvious retry moves
// the protocol chosen or nothing, never another card.
TEST_F(WorkspaceTest, AfterARefusalTheNextClickMovesTheProtocolChosenOrNothing)
{
    const QString beingWritten = QStringLiteral("está sendo alterado por outra estação ou por uma sincronização; tente "
                                                "novamente em instantes.");
    const QString changed = QStringLiteral("outra estação ou uma sincronização o alterou depois que as listas foram "
                                           "montadas.\nAs listas foram atualizadas.");
    struct Case
    {
        // Names the case in a failure's trace.
        const char *what;
        bool pending;     // ">" on the pending list; "<" on CARLOS's list otherwise
        int clicked;
        bool held;        // the other program holds its write; it committed otherwise
        QString told;
    };
    const Case cases[] = {
        {"\">\" on a protocol being written", true, 8, true, QStringLiteral("O protocolo 8 não foi incluído: ") + beingWritten},
        {"\">\" on a protocol another program took", true, 8, false, QStringLiteral("O protocolo 8 não foi incluído: ") + changed},
        {"\"<\" on a protocol being written", false, 3, true, QStringLiteral("O protocolo 3 não foi devolvido: ") + beingWritten},
        {"\"<\" on a protocol another program took", false, 3, false, QStringLiteral("O protocolo 3 não foi devolvido: ") + changed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left its protocol with courier 4, so the open ones are given back before
        // the window reads its lists.
        db.exec({QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = null where ID in (1, 6, 8, 10)"),
                 QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = 3 where ID in (2, 3)")});
        auto window = showWindow<TfrmDefinirLog>();
        showCourier(*window, 3);
        window->edtOrdem->SetText(QStringLiteral("2"));
        // Runs in another program, after the window has built its lists: held open in two cases,
        // committed in the other two.
        const QString give = QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = 4 where ID = %1").arg(c.clicked);
        std::unique_ptr<orv::test::OtherProgramsWrite> holder;
        if (c.held) {
            holder = std::make_unique<orv::test::OtherProgramsWrite>(db.databaseName(), give);
            ASSERT_TRUE(holder->held()) << holder->failure().toStdString();
        } else {
            QString failure;
            ASSERT_TRUE(orv::test::anotherProgramWrites(db.databaseName(), give, &failure)) << failure.toStdString();
        }
        ProtocolCardList *list = c.pending ? window->dbgPendente : window->dbgPortador;
        TCmButton *button = c.pending ? window->CmButton1 : window->CmButton2;
        selectRow(list->dataSet(), c.clicked);
        // Lets the view follow the data set, so the card is the chosen one on screen before the
        // click.
        QCoreApplication::processEvents();
        // A picture of the other protocols; the one clicked is left out, since the rival changes
        // it. The coalesce is needed because joining a null to text gives null in SQL, which would
        // lose the ID of a protocol without courier.
        const QStringList before = db.texts(QStringLiteral("select ID || ':' || coalesce(VODA_PORTADORID, 0) from "
                                                           "PROTOCOLODIGI where ID <> %1 order by ID").arg(c.clicked));
        // A new presenter for each case, so that the message counts below start from zero.
        messages = std::make_shared<orv::ScriptedMessagePresenter>();
        orv::MessagePresenter::install(messages);

        button->click();
        EXPECT_EQ(shown().join(u'\n').toStdString(), QString(QStringLiteral("Atenção!: ") + c.told).toStdString());
        QCoreApplication::processEvents();
        // A committed change rebuilds the lists, and the protocol, courier 4's now, is in neither
        // of them.
        if (!c.held) {
            EXPECT_FALSE(ids(list->dataSet()).contains(c.clicked));
        }
        // For protocol 8 held, 8 must still be chosen; for 8 taken, the answer must be 0. A
        // neighbour's ID here would mean that the retry moves the wrong card.
        EXPECT_EQ(chosenCard(list), c.held ? c.clicked : 0) << "a card the user did not choose is chosen";

        // The obvious retry.
        button->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(db.texts(QStringLiteral("select ID || ':' || coalesce(VODA_PORTADORID, 0) from PROTOCOLODIGI where "
                                          "ID <> %1 order by ID").arg(c.clicked)),
                  before)
            << "the second click moved a protocol the user did not choose";
        // While the write is held the retry is refused with a second message; with no card chosen
        // it does nothing and says nothing, so the count stays at 1.
        EXPECT_EQ(messages->requests().size(), c.held ? 2 : 1) << shown().join(u'\n').toStdString();
        if (holder) {
            // The other program must have held its write through both clicks, or the refusals
            // would prove nothing.
            EXPECT_TRUE(holder->running());
            EXPECT_TRUE(holder->commit()) << holder->failure().toStdString();
        }
        // Courier 4 in every case, whether the other program committed before the click or just
        // now.
        EXPECT_EQ(courierOf(c.clicked), QStringLiteral("4"));
        window->close();
    }
}

TEST_F(WorkspaceTest, WithoutACourierShownNothingIsAssigned)
{
    // The logged user is no courier: the edit stays blank.
    db.exec({QStringLiteral("delete from USUARIO_MODULO where USUARIOID = 1")});
    auto window = showWindow<TfrmDefinirLog>();
    // The blank text is the precondition: the click below has a protocol chosen but no courier to
    // give it to.
    EXPECT_EQ(window->edtPortador->Text(), QString());
    selectRow(window->MEMPROTOCOLODIGI, 8);
    window->CmButton1->click();
    EXPECT_EQ(courierOf(8), QString());
    EXPECT_TRUE(ids(window->MEMPROTOCOLODIGI).contains(8));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Atenção!: Selecione o portador que receberá o protocolo.")});
}

TEST_F(WorkspaceTest, TakingBackReturnsTheCardUnlessASyncArchivedItMeanwhile)
{
    auto window = showWindow<TfrmDefinirLog>();
    showCourier(*window, 3);
    ASSERT_EQ(ids(window->MEMPROTOCOLODIGI_PORT), (QList<int>{2, 3}));
    window->edtOrdem->SetText(QStringLiteral("2"));

    selectRow(window->MEMPROTOCOLODIGI_PORT, 2);
    window->CmButton2->click();
    EXPECT_EQ(courierOf(2), QString());
    // Protocol 2 comes back between 1 and 6, in the order of the IDs, not at the end.
    EXPECT_EQ(ids(window->MEMPROTOCOLODIGI), (QList<int>{1, 2, 6, 8, 10}));
    EXPECT_EQ(ids(window->MEMPROTOCOLODIGI_PORT), (QList<int>{3}));

    // The HotSync archived 3 after the lists were built: it stays with its courier.
    db.exec({QStringLiteral("update PROTOCOLODIGI set STATUS = 2 where ID = 3")});
    // No row is selected here: 3 is the one card left in the list.
    window->CmButton2->click();
    EXPECT_EQ(courierOf(3), QStringLiteral("3"));
    ASSERT_EQ(messages->requests().size(), 1);
    EXPECT_TRUE(messages->requests().first().text.startsWith(QStringLiteral("O protocolo 3 não foi devolvido")));
    // The refusal refreshed the lists, and 3 is no longer open, so it shows in neither.
    EXPECT_TRUE(ids(window->MEMPROTOCOLODIGI_PORT).isEmpty());
    EXPECT_FALSE(ids(window->MEMPROTOCOLODIGI).contains(3));
}

TEST_F(WorkspaceTest, ChoosingAnotherCourierRebuildsTheListsOnceWhenTheDialogCloses)
{
    auto window = showWindow<TfrmDefinirLog>();
    // Registered before the dialog opens: the dialog is modal, and this is what chooses the
    // courier and closes it.
    whenShown<TClsLocateForm>([](TClsLocateForm *dialog) {
        dialog->DataSet()->locate(QStringLiteral("ID"), 4);
        dialog->SetModalResult(mrOk);
    });
    QCoreApplication::postEvent(window->edtPortador, new orv::ui::WindowMessage(orv::ui::WM_CMSPOCKOPEN));
    QCoreApplication::processEvents();
    // Leaves time for a late second rebuild, which the counts below would then show.
    QTest::qWait(200);
    EXPECT_EQ(window->edtPortador->Text(), QStringLiteral("JOSIANE"));
    EXPECT_EQ(ids(window->MEMPROTOCOLODIGI_PORT), (QList<int>{4, 5}));
    // One fill at the opening and one for the new courier; 3 would mean that the choice rebuilt
    // the list twice.
    EXPECT_EQ(window->CourierFillCount(), 2);
    EXPECT_EQ(window->PendingFillCount(), 2);
}

TEST_F(WorkspaceTest, TransferringMovesTheListShownAndNamesWhatStayed)
{
    auto window = showWindow<TfrmDefinirLog>();
    showCourier(*window, 3);
    // Changed behind the window, which goes on listing 3 as open and so includes it in the
    // transfer.
    db.exec({QStringLiteral("update PROTOCOLODIGI set STATUS = 2 where ID = 3")});

    // The choice of courier, then the question: No is its default.
    whenShown<TClsLocateForm>([](TClsLocateForm *dialog) {
        dialog->DataSet()->locate(QStringLiteral("ID"), 5);
        dialog->SetModalResult(mrOk);
    });
    window->CmButton3->click();
    // No answer was queued, so the question gets its default, No, and protocol 2 stays where it
    // is.
    ASSERT_EQ(messages->requests().size(), 1);
    const orv::MessageRequest question = messages->requests().first();
    EXPECT_EQ(question.text, QStringLiteral("Deseja realmente transferir todo etinerário para o portador \"Marcos Teixeira\"?"));
    EXPECT_EQ(question.buttons, orv::MessageButtons::YesNo);
    EXPECT_EQ(question.defaultAnswer(), orv::IdNo);
    EXPECT_EQ(courierOf(2), QStringLiteral("3"));

    whenShown<TClsLocateForm>([](TClsLocateForm *dialog) {
        dialog->DataSet()->locate(QStringLiteral("ID"), 5);
        dialog->SetModalResult(mrOk);
    });
    // Queued before the click, for the question is asked and answered inside it.
    messages->queueAnswer(orv::IdYes);
    window->CmButton3->click();
    EXPECT_EQ(courierOf(2), QStringLiteral("5"));
    EXPECT_EQ(courierOf(3), QStringLiteral("3"));
    // Two questions, one per click, and then the notice about protocol 3.
    ASSERT_EQ(messages->requests().size(), 3);
    EXPECT_TRUE(messages->requests().last().text.startsWith(QStringLiteral("O protocolo 3 não foi transferido")));
    EXPECT_EQ(window->edtPortador->Text(), QStringLiteral("MARCOS"));
    // Protocol 2 joins 7 and 9, which courier 5 had already; 3 stayed with courier 3.
    EXPECT_EQ(ids(window->MEMPROTOCOLODIGI_PORT), (QList<int>{2, 7, 9}));
}

TEST_F(WorkspaceTest, AnEmptyListTransfersNothingAndTheWindowStillMovesToTheChosenCourier)
{
    auto window = showWindow<TfrmDefinirLog>();
    // The window opens on courier 1, who has no protocols.
    ASSERT_TRUE(ids(window->MEMPROTOCOLODIGI_PORT).isEmpty());
    whenShown<TClsLocateForm>([](TClsLocateForm *dialog) {
        dialog->DataSet()->locate(QStringLiteral("ID"), 5);
        dialog->SetModalResult(mrOk);
    });
    messages->queueAnswer(orv::IdYes);
    window->CmButton3->click();
    EXPECT_EQ(window->edtPortador->Text(), QStringLiteral("MARCOS"));
    EXPECT_EQ(ids(window->MEMPROTOCOLODIGI_PORT), (QList<int>{7, 9}));
    EXPECT_EQ(db.texts(QStringLiteral("select count(*) from PROTOCOLODIGI where VODA_PORTADORID = 1")),
              QStringList{QStringLiteral("0")});
    // The question alone: a transfer with nothing to move adds no message.
    EXPECT_EQ(messages->requests().size(), 1);
}

TEST_F(WorkspaceTest, ATransferOfManyProtocolsGoesInStatementsTheServerTakes)
{
    // 3,200 protocols of courier 3: more than two IN lists' worth.
    addOpenProtocols(3200, 3);
    auto window = showWindow<TfrmDefinirLog>();
    showCourier(*window, 3);
    // The 3,200 added and courier 3's own 2 and 3.
    ASSERT_EQ(window->MEMPROTOCOLODIGI_PORT->recordCount(), 3202);
    // Called directly, past the courier's dialog and the question.
    window->TransferItinerary(4);
    // The 3,202 moved and courier 4's own 4 and 5 make 3,204.
    EXPECT_EQ(db.texts(QStringLiteral("select count(*) from PROTOCOLODIGI where STATUS = 1 and VODA_PORTADORID = 4")),
              QStringList{QStringLiteral("3204")});
    EXPECT_TRUE(messages->requests().isEmpty());
}

// Another station writing one protocol of the second statement's list: the transfer still
// moves every other protocol, and names that one alone.
TEST_F(WorkspaceTest, ATransferMovesAllButTheProtocolAnotherStationIsWriting)
{
    // 1,500 protocols of courier 3 besides 2 and 3: two IN lists' worth.
    addOpenProtocols(1500, 3);
    auto window = showWindow<TfrmDefinirLog>();
    showCourier(*window, 3);
    const QList<int> listed = ids(window->MEMPROTOCOLODIGI_PORT);
    ASSERT_EQ(listed.size(), 1502);
    // The 1,201st protocol. It falls in the second statement as long as one statement takes from
    // 601 to 1,200 IDs in list order; with another size, choose another position.
    const int held = listed.at(1200);
    Station other(*db.module()->dbMain);
    // Written with the courier it already has: the lock alone stands in the transfer's way, and
    // the row's value does not change.
    holdUncommitted(other, held, 3);

    window->TransferItinerary(4);
    // 1,502 listed less the one held is 1,501, and courier 4's own two make 1,503.
    EXPECT_EQ(db.texts(QStringLiteral("select count(*) from PROTOCOLODIGI where STATUS = 1 and VODA_PORTADORID = 4")),
              QStringList{QStringLiteral("1503")});
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Atenção!: O protocolo %1 não foi transferido: está sendo alterado por "
                                                  "outra estação ou por uma sincronização; tente novamente em instantes.")
                                       .arg(held)});
    other.transaction.rollback();
    EXPECT_EQ(courierOf(held), QStringLiteral("3"));
}

TEST_F(WorkspaceTest, ACardDraggedAcrossIsAssignedAndOneDroppedBackOnItsListIsNot)
{
    auto window = showWindow<TfrmDefinirLog>();
    selectRow(window->MEMPROTOCOLODIGI, 10);
    QCoreApplication::processEvents();

    std::unique_ptr<QMimeData> dragged;
    int starts = 0;
    // Takes the place of the real drag, which would run a loop of its own waiting for the mouse.
    // The data handed over is kept here, to be dropped by hand below.
    ProtocolCardList::SetDragStarter([&](ProtocolCardList *, QMimeData *data) {
        ++starts;
        dragged.reset(data);
    });
    QWidget *viewport = window->dbgPendente->view()->viewport();
    const QRect card = window->dbgPendente->view()->visualRect(window->dbgPendente->view()->currentIndex());
    const QPoint from = card.center() + QPoint(60, 0);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // 5 pixels are under Qt's usual drag distance of 10, so this move must not start a drag; the
    // 12 of the next one must.
    QMouseEvent shortMove(QEvent::MouseMove, from + QPoint(5, 0), viewport->mapToGlobal(from + QPoint(5, 0)),
                          Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &shortMove);
    EXPECT_EQ(starts, 0);
    QMouseEvent longMove(QEvent::MouseMove, from + QPoint(12, 0), viewport->mapToGlobal(from + QPoint(12, 0)),
                         Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &longMove);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(12, 0));
    // The starter is set on the class, not on one list, and the function above refers to this
    // test's variables, so it is taken away before they go.
    ProtocolCardList::SetDragStarter(nullptr);
    ASSERT_EQ(starts, 1);
    ASSERT_TRUE(dragged);

    // Sends what a real drag would send to a list, the entry and then the drop, with the same data
    // for both targets. It counts as taken when both events were accepted.
    const auto drop = [&](ProtocolCardList *target) {
        QWidget *port = target->view()->viewport();
        const QPoint at(40, 10);
        QDragEnterEvent enter(at, Qt::MoveAction, dragged.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(port, &enter);
        QDropEvent dropped(QPointF(at), Qt::MoveAction, dragged.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(port, &dropped);
        return enter.isAccepted() && dropped.isAccepted();
    };
    EXPECT_FALSE(drop(window->dbgPendente));
    // Still the 0 it had before: 0 means nobody, as null does.
    EXPECT_EQ(courierOf(10), QStringLiteral("0"));
    EXPECT_TRUE(drop(window->dbgPortador));
    EXPECT_EQ(courierOf(10), QStringLiteral("1"));
    EXPECT_EQ(ids(window->MEMPROTOCOLODIGI_PORT), (QList<int>{10}));
}

TEST_F(WorkspaceTest, TheLaunchersTellAnEmptyListAndOpenTheirDialogsOtherwise)
{
    auto window = showWindow<TfrmDefinirLog>();
    // The list is still courier 1's, and empty, so each launcher gives a message instead of its
    // dialog.
    window->RelaoItinerriodoPortador1->trigger();
    window->EmissodosProtocolosdoPortador1->trigger();
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("Impressão Itinerário: Atenção!\nNão há protocolos no portador selecionado."),
                                    QStringLiteral("Emissão Protocolos: Atenção!\nNão há protocolos no portador selecionado.")}));

    showCourier(*window, 4);
    // A value no list can have, so that a dialog that was not shown is not taken for one without
    // rows.
    int itineraryRows = -1;
    QString itineraryCourier;
    // What the checks need is copied while the dialog is open.
    whenShown<TfrmSelItinerario>([&](TfrmSelItinerario *dialog) {
        itineraryRows = dialog->ITINERARIO->recordCount();
        itineraryCourier = dialog->edtPortador->Text();
        dialog->close();
    });
    window->RelaoItinerriodoPortador1->trigger();
    EXPECT_EQ(itineraryRows, 2);
    EXPECT_EQ(itineraryCourier, QStringLiteral("Josiane Ribeiro"));

    QStringList receiptIds;
    whenShown<TfrmSelProtocolosPortador>([&](TfrmSelProtocolosPortador *dialog) {
        receiptIds = dialog->ProtocolIds;
        dialog->close();
    });
    window->EmissodosProtocolosdoPortador1->trigger();
    EXPECT_EQ(receiptIds, (QStringList{QStringLiteral("4"), QStringLiteral("5")}));
    // The two messages of the empty list; opening the dialogs added none.
    EXPECT_EQ(messages->requests().size(), 2);
}

TEST_F(WorkspaceTest, TheRoutePageGetsBothAddressesEncoded)
{
    // Protocol 50 has no client and no address. Courier 1 puts it in the list the window opens on.
    db.exec({QStringLiteral("update CLIENTE set PST_ENDERECO = null, PST_NUMERO = null, PST_COMPLEMENTO = null, "
                            "PST_BAIRRO = null, PST_CIDADE = null, PST_UF = null where ID = 1"),
             QStringLiteral("insert into PROTOCOLODIGI (ID, STATUS, NAO_CLIENTE, NOME_NC, CRIADOPOR, VODA_PORTADORID) "
                            "values (50, 1, 'T', 'Sem endereço', 2, 1)")});
    auto window = showWindow<TfrmDefinirLog>();
    selectRow(window->MEMPROTOCOLODIGI, 1);
    // The separators are fixed: street, number-city, state,postcode, Brasil. With the four values
    // empty, as for protocol 50 below, they alone remain: ", -, ,, Brasil".
    EXPECT_EQ(TfrmDefinirLog::RouteDestination(*window->MEMPROTOCOLODIGI),
              QStringLiteral("AVENIDA PAULISTA, 1578-SÃO PAULO, SP,01310-200, Brasil"));
    // Unlike the destination, the origin has no space between the city and the state.
    EXPECT_EQ(window->RouteOrigin(), QStringLiteral("Rua Vergueiro, 1855-São Paulo,SP,04101-000, Brasil"));
    emit window->dbgPendente->routeImageClicked();
    ASSERT_EQ(opener->requests.size(), 1);
    // The separators inside an address are encoded as well: a comma is %2C, a space %20, and Ã its
    // two UTF-8 bytes, %C3%83. The & between the two parameters stays as it is.
    EXPECT_EQ(opener->requests.first().file,
              QStringLiteral("https://app.orvsolucoes.example/mapa.php?partida=Rua%20Vergueiro%2C%201855-S%C3%A3o%20"
                             "Paulo%2CSP%2C04101-000%2C%20Brasil&chegada=AVENIDA%20PAULISTA%2C%201578-S%C3%83O%20"
                             "PAULO%2C%20SP%2C01310-200%2C%20Brasil"));

    // A card without address: the separators alone.
    selectRow(window->MEMPROTOCOLODIGI_PORT, 50);
    EXPECT_EQ(TfrmDefinirLog::RouteDestination(*window->MEMPROTOCOLODIGI_PORT), QStringLiteral(", -, ,, Brasil"));
}

// Two desktop programs on one local database file assigning the same protocols at the same
// instant, each one after the other with no pause, both in the same order and each in an
// order of its own: each protocol goes to exactly one of them, the other is told so, and
// neither waits for good.
TEST_F(WorkspaceTest, TwoProgramsRacingForTheSameProtocolsNeverHang)
{
    constexpr int protocols = 300;
    constexpr int rounds = 2;
    // The path of the racer program, given by the build.
    const QString racer = QStringLiteral(ORV_ASSIGN_RACER);
    const QTemporaryDir handshake;
    ASSERT_TRUE(handshake.isValid());
    for (const QString &order : {QStringLiteral("same"), QStringLiteral("shuffled")}) {
        for (int round = 1; round <= rounds; ++round) {
            SCOPED_TRACE(order.toStdString() + " " + std::to_string(round));
            QProcess prepare;
            prepare.start(racer, {QStringLiteral("prepare"), db.path(), QString::number(protocols)});
            const bool prepared = prepare.waitForFinished(60000);
            if (!prepared) {
                prepare.kill();
                prepare.waitForFinished(10000);
            }
            // The exit code means something only for a process that has ended, so that is tested
            // first.
            ASSERT_TRUE(prepared && prepare.exitCode() == 0) << "the protocols were not made within a minute";
            const QString go = handshake.filePath(QStringLiteral("go"));
            // A start signal left from the round before would let the first station run ahead of
            // the second.
            QFile::remove(go);
            QProcess stations[2];
            QString ready[2];
            for (int i = 0; i < 2; ++i) {
                ready[i] = handshake.filePath(QStringLiteral("ready%1").arg(i));
                // An old ready file would pass for this round's and send the signal too early.
                QFile::remove(ready[i]);
                // Couriers 4 and 5, one for each station. No number of rounds is given, so the
                // racer uses the file names without a suffix.
                stations[i].start(racer, {QStringLiteral("race"), db.path(), QString::number(4 + i), order, ready[i], go});
                ASSERT_TRUE(stations[i].waitForStarted(10000)) << "a station did not start";
            }
            QElapsedTimer waited;
            waited.start();
            // Also ends when a station stops early or 30 seconds pass; the signal is given even
            // then, and the exit codes below tell what happened.
            while (!(QFile::exists(ready[0]) && QFile::exists(ready[1])) && waited.elapsed() < 30000
                   && stations[0].state() == QProcess::Running && stations[1].state() == QProcess::Running)
                QThread::msleep(5);
            QFile(go).open(QIODevice::WriteOnly);
            // A run takes about a second; a station waiting in the engine never ends, and is
            // deaf to SIGTERM then.
            bool ended = true;
            // The wait stands left of the &&, so it is made for both stations. Once the first has
            // run out of time the second gets 0 ms: a stuck pair costs 30 seconds, not 60.
            for (QProcess &station : stations)
                ended = station.waitForFinished(ended ? 30000 : 0) && ended;
            for (QProcess &station : stations)
                if (station.state() != QProcess::NotRunning) {
                    // Done before the assertion, which leaves the test at once, so that no stuck
                    // station keeps the database open.
                    station.kill();
                    station.waitForFinished(10000);
                }
            ASSERT_TRUE(ended) << "a station waited for the other one for good";
            int won = 0;
            for (QProcess &station : stations) {
                ASSERT_EQ(station.exitCode(), 0) << station.readAllStandardError().toStdString();
                // The second word of the line: "won 140 lost 160 ms ..." gives 140.
                won += QString::fromLocal8Bit(station.readAllStandardOutput()).section(u' ', 1, 1).toInt();
            }
            // A protocol won by both stations would make the sum larger, one won by neither
            // smaller.
            EXPECT_EQ(won, protocols);
            // Asks the database as well as the stations; the racer's IDs start at 100001, so the
            // fixture's own protocols are not counted.
            EXPECT_EQ(db.texts(QStringLiteral("select count(*) from PROTOCOLODIGI where ID > 100000 and VODA_PORTADORID in (4, 5)")),
                      QStringList{QString::number(protocols)});
        }
    }
}
