#include "tests/app/workspace/WorkspaceFixture.h"

#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/ui/controls/CmButton.h"
#include "app/workspace/DefinirLog.h"
#include "app/workspace/LocalizacaoPortador.h"
#include "app/workspace/ProtocolCardList.h"

TEST_F(WorkspaceTest, TheLocationListsCouriersWithADeviceTheirLastLoadAndTheirOpenProtocols)
{
    // Courier 5 synchronised twice the same day: the later time counts. Courier 4 never
    // loaded anything; the supervisor has no device; a deactivated courier is left out.
    db.exec({QStringLiteral("delete from PROTOCOLODIGI_VODA"),
             QStringLiteral("insert into PROTOCOLODIGI_VODA (PROTOCOLODIGIID, DATA, HORA, ACAO, SINCRONIZADORID) "
                            "values (7, '2026-03-02', '09:15:00', 1, 5)"),
             QStringLiteral("insert into PROTOCOLODIGI_VODA (PROTOCOLODIGIID, DATA, HORA, ACAO, SINCRONIZADORID) "
                            "values (7, '2026-03-02', '17:40:05', 1, 5)"),
             QStringLiteral("insert into PROTOCOLODIGI_VODA (PROTOCOLODIGIID, DATA, HORA, ACAO, SINCRONIZADORID) "
                            "values (7, '2026-03-03', '08:00:00', 2, 5)"),
             QStringLiteral("update USUARIO set DESATIVADO = 'T' where ID = 3")});
    // The window is shown after the rows are written, for its list is read from the database as it
    // opens.
    auto window = showWindow<TfrmLocalizacaoPortador>();
    TCmDataSet *couriers = window->PORTADOR;
    QStringList rows;
    for (couriers->first(); !couriers->eof(); couriers->next())
        rows << couriers->fieldByName(QStringLiteral("USUARIO"))->asString() + u'|'
                    + couriers->fieldByName(QStringLiteral("calcULTSINC"))->asString() + u'|'
                    + couriers->fieldByName(QStringLiteral("PROTOCOLOS"))->asString();
    // The row of 3 March is the latest of courier 5, but its ACAO is 2: a load counts with ACAO 1,
    // so 2 March 17:40:05 is expected. No load at all shows as one space.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("JOSIANE| |2"), QStringLiteral("MARCOS|02/03/2026 17:40:05|2")}));

    // The loop above left the list at its end, and the button works on the current record.
    couriers->locate(QStringLiteral("USUARIO"), QStringLiteral("MARCOS"));
    window->CmButton1->click();
    ASSERT_EQ(opener->requests.size(), 1);
    EXPECT_EQ(opener->requests.first().file, QStringLiteral("http://sistemas.orvsolucoes.example/gps.php?imei=358240051111110"));
}

TEST_F(WorkspaceTest, APageTheDesktopCannotOpenIsNamedInAMessage)
{
    // The first text is expected in the message; the second, the tool's own, is not.
    opener->failure = {QStringLiteral("Não há programa instalado para abrir esse tipo de arquivo ou endereço."),
                       QStringLiteral("xdg-open: no method available")};
    auto location = showWindow<TfrmLocalizacaoPortador>();
    location->PORTADOR->locate(QStringLiteral("USUARIO"), QStringLiteral("MARCOS"));
    location->CmButton1->click();
    location.reset();
    auto workspace = showWindow<TfrmDefinirLog>();
    emit workspace->dbgPendente->routeImageClicked();

    // Both windows asked the opener once, in this order, and each message carries the address of
    // its own request.
    ASSERT_EQ(opener->requests.size(), 2);
    EXPECT_EQ(shown(), (QStringList{"Orv Solutions: Não foi possível abrir o endereço\n" + opener->requests[0].file
                                        + "\nNão há programa instalado para abrir esse tipo de arquivo ou endereço.",
                                    "Orv Solutions: Não foi possível abrir o endereço\n" + opener->requests[1].file
                                        + "\nNão há programa instalado para abrir esse tipo de arquivo ou endereço."}));
    for (const orv::MessageRequest &request : messages->requests())
        EXPECT_EQ(request.icon, orv::MessageIcon::Error);
}

TEST_F(WorkspaceTest, ThePositionButtonOnAnEmptyListDoesNothing)
{
    // Without a device number no courier is listed, so the click has no current record to take one
    // from.
    db.exec({QStringLiteral("update USUARIO set NUMERO_IMEI = ''")});
    auto window = showWindow<TfrmLocalizacaoPortador>();
    EXPECT_TRUE(window->PORTADOR->isEmpty());
    window->CmButton1->click();
    EXPECT_TRUE(opener->requests.isEmpty());
}
