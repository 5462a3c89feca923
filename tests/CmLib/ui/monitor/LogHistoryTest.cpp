/*
 * Checks the history window against a log with known rows: the setup writes six, three by renaming
 * clients and three by direct inserts, and gives them fixed times. One test opens the history of
 * client 1 modally, the other that of the whole window frmCliente. Both turn the window into a
 * list of Panel values with panels() and compare these with the expected texts, newest first.
 */
#include "CmLib/ui/monitor/ClsLogHistory.h"

#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/monitor/LogPanelList.h"
#include "platform/db/Field.h"
#include "tests/CmLib/ui/WidgetTest.h"
#include "tests/CmLib/ui/monitor/ClientForm.h"
#include "tests/CmLib/ui/monitor/MonitorFixture.h"

#include <QtCore/QTimer>

namespace {

class LogHistory : public MonitorFixture
{
protected:
    void SetUp() override
    {
        MonitorFixture::SetUp();
        // Fetched before the renames below, since the log row of the second one quotes this name
        // as the old value.
        client2 = demo.texts(QStringLiteral("select NOME from CLIENTE where ID = 2")).value(0);
        // Edited through the data layer, as a data-entry window does.
        std::unique_ptr<ClientForm> form(TClsForm::Create<ClientForm>(nullptr));
        // The log IDs follow the order of these calls, and the times given below follow the IDs:
        // client 1 gets 10:00 and 10:02, client 2 gets 10:01.
        form->rename(1, QStringLiteral("Horizonte Contábil"));
        form->rename(2, QStringLiteral("Outro cliente"));
        form->rename(1, QStringLiteral("Horizonte Contábil Ltda"));
        // Rows of other programs (a token of their own, one damaged) and of another window.
        demo.exec({
            "insert into USUARIO_LOG (USUARIOID, MODULOID, TABLEID, FORMNAME, TELA, LOG, LOG_TOKEN) values "
            "(2, 3, 1, 'frmCliente', 'Clientes', 'Impressão', '{8f14e45f-ceea-467a-9575-3b8d3c0a1e2b}')",
            "insert into USUARIO_LOG (USUARIOID, MODULOID, TABLEID, FORMNAME, TELA, LOG, LOG_TOKEN) values "
            "(3, 3, 1, 'frmCliente', 'Clientes', '|Excluído:|Nome:X.', '{8f14e45f')",
            "insert into USUARIO_LOG (USUARIOID, MODULOID, TABLEID, FORMNAME, TELA, LOG) values "
            "(1, 10, 1, 'frmOpcoes', 'Opções', 'Parametro: \"UNICA_VODA\" alterado de \"N\" para \"S\".')",
        });
        // The server stamps the rows; the order of the history is set apart by a minute each.
        const QStringList ids = demo.texts(QStringLiteral("select ID from USUARIO_LOG order by ID"));
        QStringList stamps;
        // The minute is the row's place in the list, padded to two digits: i = 0 gives 10:00:00
        // and i = 4 gives 10:04:00. The sixth row, of frmOpcoes, gets 10:05:00 and must not show
        // in either history.
        for (qsizetype i = 0; i < ids.size(); ++i)
            stamps << QStringLiteral("update USUARIO_LOG set DATA = '2024-02-03', HORA = '10:%1:00' where ID = %2")
                          .arg(i, 2, 10, QLatin1Char('0'))
                          .arg(ids[i]);
        demo.exec(stamps);
    }

    QString client2;  // the second client's name before it changed

    // One row as the window shows it. EXPECT_EQ on vectors of these needs the equality, and the
    // stream operator makes a mismatch readable.
    struct Panel {
        QString name, when, memo;
        bool operator==(const Panel &) const = default;
        friend std::ostream &operator<<(std::ostream &out, const Panel &p)
        {
            return out << p.name.toStdString() << " | " << p.when.toStdString() << " | " << p.memo.toStdString();
        }
    };

    static std::vector<Panel> panels(const TClsLogHistory &history)
    {
        std::vector<Panel> shown;
        const orv::ui::LogPanelList *list = history.DBCtrlGrid1;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            shown.push_back({list->NameText(row), list->DateTimeText(row), list->MemoText(row)});
        return shown;
    }
};

TEST_F(LogHistory, OfARecordNewestFirst)
{
    // ShowHistory() does not return until the window closes, so the check is queued first and runs
    // inside the modal event loop. It fills shown and clicks btnOK, which lets the call return.
    std::vector<Panel> shown;
    // The data-entry window's F6: the history of its record, shown modally.
    QTimer::singleShot(0, [&] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *history = qobject_cast<TClsLogHistory *>(window); history && history->isVisible()) {
                EXPECT_EQ(history->Caption(), QStringLiteral("Histórico do Registro"));
                EXPECT_FALSE(history->btnCancel->isVisibleTo(history));
                shown = panels(*history);
                history->btnOK->click();
            }
    });
    TClsLogHistory::ShowHistory(QStringLiteral("frmCliente"), 1);
    const std::vector<Panel> expected = {
        // The damaged token reads as none.
        {"Carlos Nascimento", "03/02/2024 10:04:00", "Excluído:\r\nNome:X."},
        {"Renata Carvalho", "03/02/2024 10:03:00", "Impressão\r\nTOKEN: {8F14E45F-CEEA-467A-9575-3B8D3C0A1E2B}"},
        // Rows written by this system carry the all-zero token: no token line.
        {"Administrador Sistema", "03/02/2024 10:02:00",
         "Modificado: \r\n \"Nome\": \"Horizonte Contábil\" >> \"Horizonte Contábil Ltda\"."},
        {"Administrador Sistema", "03/02/2024 10:00:00",
         "Modificado: \r\n \"Nome\": \"Padaria e Confeitaria Pão Dourado Ltda\" >> \"Horizonte Contábil\"."},
    };
    EXPECT_EQ(shown, expected);
}

TEST_F(LogHistory, WithoutARecordEveryRowOfTheWindow)
{
    std::unique_ptr<TClsLogHistory> history(TClsForm::Create<TClsLogHistory>(nullptr));
    history->FormName = QStringLiteral("frmCliente");
    // Zero stands for no record, so FormName alone chooses the rows.
    history->TableID = 0;
    ASSERT_TRUE(orv::test::activate(history.get()));
    const std::vector<Panel> shown = panels(*history);
    // The three renames and the two inserted rows of frmCliente; the frmOpcoes row stays out.
    ASSERT_EQ(shown.size(), 5u);
    // Counted from the newest at 10:04, index 3 is 10:01, the rename of client 2.
    EXPECT_EQ(shown[3].when, QStringLiteral("03/02/2024 10:01:00"));
    EXPECT_EQ(shown[3].memo, QStringLiteral("Modificado: \r\n \"Nome\": \"%1\" >> \"Outro cliente\".").arg(client2));
    // The log field's own text drops the leading "|" too.
    history->USUARIO_LOG->first();
    EXPECT_EQ(history->USUARIO_LOG->fieldByName(QStringLiteral("LOG"))->displayText(),
              QStringLiteral("Excluído:\r\nNome:X."));

    // The cursor and the current panel follow each other.
    history->DBCtrlGrid1->setCurrentIndex(history->DBCtrlGrid1->model()->index(2, 0));
    // Model rows count from 0 and recNo() from 1, so row 2 is record 3, and the last of the five
    // records is row 4.
    EXPECT_EQ(history->USUARIO_LOG->recNo(), 3);
    history->USUARIO_LOG->last();
    EXPECT_EQ(history->DBCtrlGrid1->currentIndex().row(), 4);
    history->hide();
    EXPECT_FALSE(history->USUARIO_LOG->active());
}

} // namespace
