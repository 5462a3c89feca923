/*
 * Opens the workspace window on a copy of the demo database and checks what its pending and
 * courier lists hold, in which order and with which card texts. Each test first writes the rows or
 * the stored setting it needs, then shows the window, since opening is what fills the lists. It
 * then works the window's own controls and reads the lists back through the fixture's ids() and
 * through field() below. Expected ids are in display order, so a change to the demo data or to an
 * ordering shows up as a different sequence.
 */
#include "WorkspaceFixture.h"

#include "CmCheckBox.h"
#include "CmPageArea.h"
#include "CmSpockEdit.h"
#include "CmSpockFloat.h"
#include "DefinirLog.h"
#include "ProtocolCardList.h"
#include "ProtocolList.h"

#include <QtCore/QDate>
#include <QtTest/QTest>

namespace {

QString field(orv::DataSet *list, int id, const char *name)
{
    // Rows count from 1 up to and including displayCount(). The scope ends with each pass, so the
    // search doesn't leave the list on another row.
    for (int row = 1; row <= list->displayCount(); ++row) {
        const orv::DataSet::RecordScope scope(list, row);
        if (list->fieldByName(QStringLiteral("ID"))->asInteger() == id)
            return list->fieldByName(QLatin1StringView(name))->displayText();
    }
    // A marker rather than an empty string: several cards are expected to show empty fields, and a
    // missing card must not pass for one of them.
    return QStringLiteral("<absent>");
}

} // namespace

TEST_F(WorkspaceTest, OpeningFillsEachListOnceWithThePendingAndTheLoggedCouriersProtocols)
{
    // The logged user is courier 1, who holds no protocols in the demo, hence the empty courier
    // list expected below beside four pending cards.
    auto window = showWindow<TfrmDefinirLog>();
    // No stored ordering: by postcode, then deadline.
    EXPECT_EQ(ids(window->MEMPROTOCOLODIGI), (QList<int>{6, 1, 10, 8}));
    EXPECT_EQ(window->edtOrdem->Text(), QStringLiteral("1"));
    EXPECT_EQ(window->edtPortador->Text(), QStringLiteral("ADMIN"));
    EXPECT_TRUE(ids(window->MEMPROTOCOLODIGI_PORT).isEmpty());
    EXPECT_EQ(window->PendingFillCount(), 1);
    EXPECT_EQ(window->CourierFillCount(), 1);
    EXPECT_EQ(window->dbgPendente->model()->rowCount(), 4);
    // Whole cards only, however high the window.
    for (ProtocolCardList *list : {window->dbgPendente, window->dbgPortador})
        EXPECT_EQ(list->view()->viewport()->height() % 60, 0);
    EXPECT_EQ(window->ServerDate(), QDate::currentDate());
}

TEST_F(WorkspaceTest, TheLookupsTitleTheirColumnsInPortuguese)
{
    auto window = showWindow<TfrmDefinirLog>();
    // The rows hold pointers taken from the open window, so the window has to be shown before this
    // table is built.
    const struct
    {
        orv::DataSet *dataSet;
        const char *field;
        QString title;
    } titles[] = {
        {daRudo->PORTADOR, "USUARIO", QStringLiteral("Usuário")},
        {daRudo->PORTADOR, "NOME_COMPLETO", QStringLiteral("Portador")},
        {daRudo->PORTADOR, "EMAIL", QStringLiteral("Email")},
        {window->PORTADOR, "USUARIO", QStringLiteral("Usuário")},
        {window->PORTADOR, "NOME_COMPLETO", QStringLiteral("Portador")},
        {window->ROTEIRO, "CODIGO", QStringLiteral("Código")},
        {window->ROTEIRO, "TITULO", QStringLiteral("Título")},
    };
    for (const auto &t : titles) {
        // Stops at the first lookup that isn't open, before its field is asked for a title.
        ASSERT_TRUE(t.dataSet->active()) << t.field;
        EXPECT_EQ(t.dataSet->fieldByName(QLatin1StringView(t.field))->displayLabel(), t.title) << t.field;
    }
}

TEST_F(WorkspaceTest, CardsCarryUpperCaseNamesAndTheAddressTheProtocolGoesTo)
{
    // Client 8 with only the postal state filled: its postal address, nearly empty.
    db.exec({QStringLiteral("update CLIENTE set PST_UF = 'RJ' where ID = 8"),
             QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = null where ID = 9")});
    // Shown only after the updates: clearing the courier of protocol 9 puts it among the pending
    // cards, where the cases below look for it.
    auto window = showWindow<TfrmDefinirLog>();
    orv::DataSet *pending = window->MEMPROTOCOLODIGI;

    struct Case
    {
        int id;
        const char *field;
        const char *expected;
    };
    // Each row gives a protocol id, a field and its displayed text. Protocol 8 shows only RJ as
    // its address: one filled postal field is enough for the postal address to be used, and its
    // empty fields are not completed from another address.
    const Case cases[] = {
        // Client 1 receives at its postal address.
        {1, "NOME", "PADARIA E CONFEITARIA PÃO DOURADO LTDA"},
        {1, "ENDERECO", "RUA TREZE DE MAIO"},
        {1, "COMPLEMENTO", "ESCRITÓRIO"},
        {1, "CEP", "01327-000"},
        {1, "TELEFONE", " 11 3285-1122"},
        {1, "CRIADOPOR", "Renata Carvalho"},
        {1, "ENTREGA_RETIRADA", "[ Saída ]"},
        {6, "ENTREGA_RETIRADA", "[ Entrada ]"},
        {6, "ENDERECO", "RUA AUGUSTA"},
        {8, "ENDERECO", ""},
        {8, "UF", "RJ"},
        {8, "CIDADE", ""},
        // Somebody who is not a client: the protocol's own name and address (cut to 40).
        {9, "NOME", "2º TABELIÃO DE NOTAS DE SÃO PAULO"},
        {9, "ENDERECO", "RUA LÍBERO BADARÓ, 377 - 5º ANDAR - CENT"},
        {9, "BAIRRO", ""},
        {9, "FANTASIA", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(field(pending, c.id, c.field), QString::fromUtf8(c.expected)) << c.id << " " << c.field;
    EXPECT_EQ(field(pending, 1, "PRAZOLIMITE"), QDate::currentDate().addDays(2).toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(WorkspaceTest, AProtocolWithoutDocumentsOrDeadlineShowsAsTheListsSay)
{
    // 8 loses its documents: no longer pending. 4 (courier 4) without documents and deadline.
    db.exec({QStringLiteral("delete from PROTOCOLODIGI_DOC where PROTOCOLODIGIID in (4, 8)"),
             QStringLiteral("update PROTOCOLODIGI set PRAZOLIMITE = null where ID = 4")});
    auto window = showWindow<TfrmDefinirLog>();
    EXPECT_FALSE(ids(window->MEMPROTOCOLODIGI).contains(8));
    // Moving the shared courier lookup to courier 4 is what refills the courier list; events run
    // before it is read. Protocol 4 stays listed without documents, whereas 8 left the pending
    // list for the same lack.
    ASSERT_TRUE(rudo->PORTADOR->locate(QStringLiteral("ID"), 4));
    QCoreApplication::processEvents();
    EXPECT_EQ(ids(window->MEMPROTOCOLODIGI_PORT), (QList<int>{4, 5}));
    EXPECT_EQ(field(window->MEMPROTOCOLODIGI_PORT, 4, "PRAZOLIMITE"), QString());
}

TEST_F(WorkspaceTest, TheStoredOrderingOutsideTheTableFallsBackToTheProtocolNumber)
{
    // Stored before the window opens, because the ordering is read on opening. The value 9 matches
    // no ordering, so the window shows ordering 2, ascending protocol numbers.
    ASSERT_TRUE(db.module()->SetUserParam(QStringLiteral("VODA_DEF_ORDEM"), QStringLiteral("9"), QStringLiteral("1"),
                                          QStringLiteral("10")));
    auto window = showWindow<TfrmDefinirLog>();
    EXPECT_EQ(ids(window->MEMPROTOCOLODIGI), (QList<int>{1, 6, 8, 10}));
    EXPECT_EQ(window->edtOrdem->Text(), QStringLiteral("2"));

    // Another ordering keeps the current row and is stored when the window closes.
    window->MEMPROTOCOLODIGI->locate(QStringLiteral("ID"), 8);
    window->edtOrdem->SetText(QStringLiteral("5"));
    EXPECT_EQ(ids(window->MEMPROTOCOLODIGI), (QList<int>{6, 1, 8, 10}));
    EXPECT_EQ(window->MEMPROTOCOLODIGI->fieldByName(QStringLiteral("ID"))->asInteger(), 8);
    // The new ordering is read back only after closing, which is when the window stores it.
    window->close();
    EXPECT_EQ(db.module()->GetUserParam(QStringLiteral("VODA_DEF_ORDEM"), QStringLiteral("1"), QStringLiteral("10")),
              QStringLiteral("5"));
}

TEST_F(WorkspaceTest, ClearingTheLastKindChecksTheOtherOne)
{
    auto window = showWindow<TfrmDefinirLog>();
    // Both kinds start checked. This click clears one and leaves only the pickup, 6; clearing the
    // other would leave none, so the first is checked again and the list turns to 1, 10, 8.
    window->ckSaida->click();
    EXPECT_EQ(ids(window->MEMPROTOCOLODIGI), (QList<int>{6}));
    window->ckEntrada->click();
    EXPECT_TRUE(window->ckSaida->isChecked());
    EXPECT_FALSE(window->ckEntrada->isChecked());
    EXPECT_EQ(ids(window->MEMPROTOCOLODIGI), (QList<int>{1, 10, 8}));
}

TEST_F(WorkspaceTest, TheStripIsGreenOnlyForADeadlineAfterTheServersDate)
{
    auto window = showWindow<TfrmDefinirLog>();
    // The colours are judged against the window's own date, so the cases are built from it: today
    // plus 1 is green, while today itself is already red.
    const QDate today = window->ServerDate();
    EXPECT_EQ(window->DeadlineColor(today.addDays(1)), QColor(Qt::green));
    EXPECT_EQ(window->DeadlineColor(today), QColor(Qt::red));
    EXPECT_EQ(window->DeadlineColor(today.addDays(-1)), QColor(Qt::red));
    EXPECT_EQ(window->DeadlineColor(QDate(1899, 12, 30)), QColor(Qt::red));
}

TEST_F(WorkspaceTest, ARouteNarrowsThePendingListAndACodeOfNoRouteDropsTheFilter)
{
    auto window = showWindow<TfrmDefinirLog>();
    // Ordering 2 sorts by protocol number, so the route's effect reads as a plain removal: 1, 6,
    // 8, 10 loses 8.
    window->edtOrdem->SetText(QStringLiteral("2"));
    window->edtRoteiro->SetText(QStringLiteral("1"));
    window->edtRoteiro->RefreshLookUpDescription();
    // Route 1 holds clients 1 and 6.
    EXPECT_EQ(ids(window->MEMPROTOCOLODIGI), (QList<int>{1, 6, 10}));

    // Qt gives a widget keyboard focus only in the active window, and the unknown code is checked
    // after focus has left the field, so activation must come first.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->edtRoteiro->setFocus();
    QCoreApplication::processEvents();
    window->edtRoteiro->SetText(QStringLiteral("77"));
    window->edtRoteiro->RefreshLookUpDescription();
    QCoreApplication::processEvents();
    window->CmButton1->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->edtRoteiro->Text(), QString());
    EXPECT_EQ(ids(window->MEMPROTOCOLODIGI), (QList<int>{1, 6, 8, 10}));
}

TEST_F(WorkspaceTest, LeavingTheRouteTabDropsTheFilter)
{
    auto window = showWindow<TfrmDefinirLog>();
    // The route page is made current first, so that going to the other page below really leaves
    // it. That empties the route field and brings back all four cards in the opening order.
    window->CmPageArea->setCurrentWidget(window->tabRoteiro);
    window->edtRoteiro->SetText(QStringLiteral("4"));
    window->edtRoteiro->RefreshLookUpDescription();
    // Route 4 holds clients 7 and 8.
    EXPECT_EQ(ids(window->MEMPROTOCOLODIGI), (QList<int>{8}));
    window->CmPageArea->setCurrentWidget(window->tabProtocolo);
    EXPECT_EQ(window->edtRoteiro->Text(), QString());
    EXPECT_EQ(ids(window->MEMPROTOCOLODIGI), (QList<int>{6, 1, 10, 8}));
}

TEST_F(WorkspaceTest, ANumberTypedGoesToItsPendingCard)
{
    auto window = showWindow<TfrmDefinirLog>();
    window->edtProtocolo->setFocus();
    QCoreApplication::processEvents();
    window->edtProtocolo->SetText(QStringLiteral("8"));
    // Moving focus to the button ends the entry, and the list is checked after that.
    window->CmButton1->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->MEMPROTOCOLODIGI->fieldByName(QStringLiteral("ID"))->asInteger(), 8);
    // View rows count from 0: protocol 8 is last in the opening order 6, 1, 10, 8, hence row 3.
    // The data set and the view must agree on the current card.
    EXPECT_EQ(window->dbgPendente->view()->currentIndex().row(), 3);
}
