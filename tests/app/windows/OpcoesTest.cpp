/*
 * Checks the options window against the database: how three stored parameters become three check
 * boxes, and what OK and Cancel do with them. The tests set parameters through the module, show
 * the window, click its boxes and buttons, then compare the boxes, the parameters and the rows of
 * the user log. Values are read at each showing, so a test that changes them behind the window
 * must close it and show it again. The last two tests make the store fail, first by a closed
 * database and then by a row another program holds.
 */
#include "app/windows/Opcoes.h"
#include "tests/app/windows/WindowsFixture.h"

#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "tests/support/OtherProgramsWrite.h"

namespace {

// Gives the tests three short views to compare: the boxes on the screen, the parameters in the
// database and the log of changes.
class Options : public WindowsTest
{
protected:
    // The three boxes: "x" checked, "-" not, upper case when enabled ("X", "_" when not).
    static QString boxes(const TfrmOpcoes &window)
    {
        // One letter for each box, in window order: X or - for an enabled box, x or _ for a
        // disabled one. A first box off, a second on but disabled and a third off read "-x-".
        QString text;
        for (const TCmCheckBox *box : {window.chkSolicitarNome, window.chkAceitarRubrica, window.chkUnicaAssinatura})
            text += box->isEnabled() ? (box->isChecked() ? u'X' : u'-') : (box->isChecked() ? u'x' : u'_');
        return text;
    }

    // In the same order as boxes(). A parameter that was never set comes back as an empty text.
    QStringList stored()
    {
        return {module()->GetParam("SOL_NOME_VODA"), module()->GetParam("RUBRICA_VODA"),
                module()->GetParam("UNICA_VODA")};
    }

    QStringList logged()
    {
        // A null joined with || makes the whole SQL text null, so TABLEID goes through coalesce.
        // Ordering by ID gives the rows in the order the tests expect the options to be stored.
        return db.texts("select TELA || '|' || FORMNAME || '|' || coalesce(TABLEID, 'null') || '|' || LOG "
                        "from USUARIO_LOG where FORMNAME = 'frmOpcoes' order by ID");
    }
};

TEST_F(Options, ANewDatabaseAsksForTheNameAndOkStoresEveryBoxOnce)
{
    const auto window = showWindow<TfrmOpcoes>();
    EXPECT_EQ(window->Caption().section(" - ", 0, 0), "Opções");
    EXPECT_EQ(window->chkSolicitarNome->text(), "Solicitar Nome e Documento do responsável pela assinatura");
    EXPECT_EQ(window->chkAceitarRubrica->text(), "Aceitar Rubrica");
    EXPECT_EQ(window->chkUnicaAssinatura->text(), "Permitir a coleta de uma única assinatura para vários protocolos");
    EXPECT_GT(window->chkAceitarRubrica->x(), window->chkSolicitarNome->x());   // indented under the first
    // Nothing is stored yet: the first box starts checked and the other two do not.
    EXPECT_EQ(boxes(*window), "X--");

    window->btnOK->click();
    EXPECT_FALSE(window->isVisible());
    // Defaults are stored too. Even the boxes left alone get a value and a log row, since the
    // stored text changes from "" to "S" or "N".
    EXPECT_EQ(stored(), (QStringList{"S", "N", "N"}));
    EXPECT_EQ(logged(), (QStringList{"Opções|frmOpcoes|null|Parametro: \"SOL_NOME_VODA\" alterado de \"\" para \"S\".",
                                     "Opções|frmOpcoes|null|Parametro: \"RUBRICA_VODA\" alterado de \"\" para \"N\".",
                                     "Opções|frmOpcoes|null|Parametro: \"UNICA_VODA\" alterado de \"\" para \"N\"."}));

    // Shown again and confirmed unchanged: nothing stored, nothing logged.
    window->show();
    window->btnOK->click();
    EXPECT_EQ(logged().size(), 3);
}

TEST_F(Options, TheBoxesFollowTheStoredValuesAtEveryShowing)
{
    // The three stored values, then the boxes they should give.
    struct Case { const char *solNome, *rubrica, *unica, *boxes; };
    const Case cases[] = {
        {"S", "S", "S", "XXX"},
        {"N", "S", "N", "-x-"},   // "Aceitar Rubrica" disabled, its own state kept
        {"", "", "S", "X-X"},     // an unset first parameter reads as yes
        {"s", "s", "s", "-_-"},   // case counts
    };
    const auto window = showWindow<TfrmOpcoes>();
    for (const Case &c : cases) {
        // Calling show() on a visible window does nothing, so it is closed first and the next
        // show() reads the new values. The same window serves all four cases.
        window->close();
        ASSERT_TRUE(module()->SetParam("SOL_NOME_VODA", c.solNome));
        ASSERT_TRUE(module()->SetParam("RUBRICA_VODA", c.rubrica));
        ASSERT_TRUE(module()->SetParam("UNICA_VODA", c.unica));
        window->show();
        EXPECT_EQ(boxes(*window), c.boxes) << c.solNome << c.rubrica << c.unica;
    }
}

TEST_F(Options, UncheckingTheFirstBoxDisablesRubricaButOkStoresItsState)
{
    ASSERT_TRUE(module()->SetParam("RUBRICA_VODA", "S"));
    const auto window = showWindow<TfrmOpcoes>();
    ASSERT_EQ(boxes(*window), "XX-");
    window->chkSolicitarNome->click();
    EXPECT_EQ(boxes(*window), "-x-");
    // The first box goes on and off again and ends unchecked, with the rubric box disabled but
    // still checked.
    window->chkSolicitarNome->click();
    window->chkSolicitarNome->click();
    window->chkUnicaAssinatura->click();
    window->btnOK->click();
    EXPECT_EQ(stored(), (QStringList{"N", "S", "S"}));
    // The rubric parameter was "S" and is stored as "S", so it leaves no row.
    EXPECT_EQ(logged(), (QStringList{"Opções|frmOpcoes|null|Parametro: \"SOL_NOME_VODA\" alterado de \"\" para \"N\".",
                                     "Opções|frmOpcoes|null|Parametro: \"UNICA_VODA\" alterado de \"\" para \"S\"."}));
}

TEST_F(Options, CancelStoresNothing)
{
    const auto window = showWindow<TfrmOpcoes>();
    window->chkUnicaAssinatura->click();
    window->btnCancel->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stored(), (QStringList{"", "", ""}));
    EXPECT_TRUE(logged().isEmpty());
}

TEST_F(Options, AFailedStoreIsReportedAndTheWindowStaysOpen)
{
    const auto window = showWindow<TfrmOpcoes>();
    // With the connection closed, both the reads at the next showing and the store on OK fail.
    module()->dbMain->close();
    window->close();
    window->show();
    // Every read failed (the byte 255): no box shows checked.
    EXPECT_EQ(boxes(*window), "-_-");
    window->btnOK->click();
    EXPECT_TRUE(window->isVisible());
    // One message, about the first option, though the other two could not be stored either.
    ASSERT_EQ(messages->requests().size(), 1);
    EXPECT_TRUE(messages->requests()[0].text.startsWith(
        "Não foi possível gravar a opção \"Solicitar Nome e Documento do responsável pela assinatura\".\n"))
        << messages->requests()[0].text.toStdString();
    EXPECT_EQ(messages->requests()[0].icon, orv::MessageIcon::Error);
}

// Another program writing the option's row (another station saving its options): the user
// reads which option, as the window names it, and why it was not stored; the window stays
// open, and OK once the other program is done stores it.
TEST_F(Options, AnOptionAnotherProgramIsWritingIsNamedAsTheWindowShowsItWithTheReason)
{
    // The rows must exist beforehand: the other program's update needs one to hold.
    for (const char *name : {"SOL_NOME_VODA", "RUBRICA_VODA", "UNICA_VODA"})
        ASSERT_TRUE(module()->SetParam(name, "N"));
    const auto window = showWindow<TfrmOpcoes>();
    // This click has to come first, because it enables the rubric box and a disabled box ignores
    // click().
    window->chkSolicitarNome->click();
    window->chkAceitarRubrica->click();
    {
        // Setting the value to itself holds the row without changing it. The hold lasts until the
        // end of this block.
        orv::test::OtherProgramsWrite other(db.databaseName(),
                                            "update PARAMETROS set VALOR = VALOR where PARAMETRO = 'RUBRICA_VODA'");
        ASSERT_TRUE(other.held()) << other.failure().toStdString();
        window->btnOK->click();
        // The other program is still at work after the click, so OK came back with its answer and
        // did not wait for the row.
        EXPECT_TRUE(other.running()) << "the store waited for the other program";
    }
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(messages->requests().size(), 1);
    const QString told = messages->requests()[0].text;
    EXPECT_TRUE(told.startsWith("Não foi possível gravar a opção \"Aceitar Rubrica\".\n")) << told.toStdString();
    EXPECT_TRUE(told.contains("sendo alterados neste momento por outra estação")) << told.toStdString();
    // The user gets the option's caption, not the parameter's name in the database.
    EXPECT_FALSE(told.contains("RUBRICA_VODA")) << told.toStdString();
    window->btnOK->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stored(), (QStringList{"S", "S", "N"}));
}

} // namespace
