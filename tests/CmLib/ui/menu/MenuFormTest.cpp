// The menu window's strip: its place on the screen, the status bar, the menus, and what it
// sets up at construction (the working date, the user's report scaling switch).
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/DataAtual.h"
#include "CmLib/ui/common/CmFocusController.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/controls/CmMenu.h"
#include "CmLib/ui/controls/CmStatusBar.h"
#include "CmLib/ui/menu/ClsMenuForm.h"
#include "CmLib/ui/report/PageImageScaling.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/IniFile.h"
#include "tests/CmLib/ui/menu/MenuFixture.h"

#include <QtGui/QScreen>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

namespace {

using MenuFormTest = orv::test::MenuFixture;

// Hidden menus are left out, so an empty "Módulos" drops out of the list although its action stays
// on the bar.
QStringList menuTitles(const TCmMenu *bar)
{
    QStringList titles;
    for (const QAction *action : bar->actions())
        if (action->isVisible())
            titles << action->text();
    return titles;
}

} // namespace

TEST_F(MenuFormTest, TheStripSpansTheScreenAndNamesUserModuleAndDatabase)
{
    // The frame is measured, not the client area. The height of 100 is what a menu window gets
    // when its class sets no MenuHeight of its own.
    const auto menu = showMenu();
    const QRect screen = menu->screen()->geometry();
    EXPECT_EQ(menu->frameGeometry().topLeft(), screen.topLeft());
    EXPECT_EQ(menu->frameGeometry().width(), screen.width());
    EXPECT_EQ(menu->frameGeometry().height(), 100);

    const TCmStatusBar *bar = menu->CmStatusBar1;
    ASSERT_EQ(bar->PanelCount(), 3);
    EXPECT_EQ(bar->Panel(0).Text, QStringLiteral("Usuário: ANA (Ana Souza)"));
    EXPECT_EQ(bar->Panel(1).Text, QStringLiteral("Módulo: Protocolo"));
    EXPECT_EQ(bar->Panel(2).Text, QStringLiteral("localhost:/srv/orv/orv.gdb"));
    EXPECT_EQ(bar->Panel(0).Width, 200);
    EXPECT_EQ(bar->Panel(1).Width, 200);
    // QRect::bottom() is top + height - 1, so a bar flush with the window's lower edge ends at
    // height() - 1, not at height().
    EXPECT_EQ(bar->geometry().bottom(), menu->height() - 1);

    // No sibling program beside this one: no "Módulos".
    EXPECT_EQ(menuTitles(menu->mnuMain), (QStringList{QStringLiteral("Cadastros"), QStringLiteral("Ajuda")}));
    EXPECT_EQ(menu->mniCad->actions().value(0)->text(), QStringLiteral("Ativar Empresa"));
    EXPECT_EQ(menu->Ajuda1->actions().value(0)->text(), QStringLiteral("Sobre..."));
}

TEST_F(MenuFormTest, TheModuleComesBackAfterEachHintAndALongUserNameIsShownWhole)
{
    // These replace the short name from startMenuSession() before the window is made, so the first
    // panel is filled and sized for the long one.
    module->CmSQLGlobals->FirstName = QStringLiteral("Renata");
    module->CmSQLGlobals->LastName = QStringLiteral("Carvalho de Albuquerque Vasconcelos");
    // The controller is reached through Instance() and outlives this window, so it is switched off
    // again after the steps.
    TCmFocusController::Instance()->Activate(true);
    const auto menu = showMenu();
    auto *hinted = new QLineEdit(menu.get());
    // The hint has two parts split by a bar; the steps below expect only the second in the panel.
    orv::ui::setHint(hinted, QStringLiteral("Cliente|Nome do cliente"));
    auto *plain = new QLineEdit(menu.get());
    hinted->show();
    plain->show();
    menu->activateWindow();
    // Qt gives a widget the focus only in an active window. Without this wait setFocus() would
    // merely note the wish and no hint would appear.
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu.get()));

    const TCmStatusBar *bar = menu->CmStatusBar1;
    const struct
    {
        QWidget *focused;
        QString moduleOrHint;
    } steps[] = {
        {plain, QStringLiteral("Módulo: Protocolo")},
        {hinted, QStringLiteral("Nome do cliente")},
        {plain, QStringLiteral("Módulo: Protocolo")},
    };
    // Plain, hinted, plain: the last step shows that the hint gives way to the module's text,
    // which was in the panel before.
    for (const auto &step : steps) {
        step.focused->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(bar->Panel(1).Text, step.moduleOrHint);
    }
    TCmFocusController::Instance()->Activate(false);

    const QString user = QStringLiteral("Usuário: ANA (Renata Carvalho de Albuquerque Vasconcelos)");
    EXPECT_EQ(bar->Panel(0).Text, user);
    // The text and its inset of 2 pixels on each side fit between the panel's edges.
    EXPECT_GE(bar->Panel(0).Width, bar->fontMetrics().horizontalAdvance(user) + 2 * 2 + 2);
}

TEST_F(MenuFormTest, AProgramsMenuWindowKeepsItsOwnHeight)
{
    class Tall : public TClsMenuForm
    {
    public:
        // MenuHeight is set after the base constructor has run, so the window may take its height
        // from it only later. A height applied in the TClsMenuForm constructor would fail here.
        explicit Tall(QWidget *owner) : TClsMenuForm(owner) { MenuHeight = 150; }
    };
    const auto menu = showMenu<Tall>();
    EXPECT_EQ(menu->frameGeometry().height(), 150);
}

TEST_F(MenuFormTest, TheWorkingDateBecomesTodayInEveryCaption)
{
    TCmSQLGlobals *session = module->CmSQLGlobals;
    // A past date, so that the change to today shows. The caption of the clients window carries
    // the same day, written day first.
    session->DataAtual()->SetData(orv::encodeDate(2024, 2, 1));
    const std::unique_ptr<TClsForm> clients(TClsForm::Create<TClsForm>(nullptr));
    clients->SetCaption(QStringLiteral("Clientes - (01/02/2024)"));
    // This window is open before the menu window is made, because the test is about captions that
    // already show the old date.
    clients->show();

    const auto menu = showMenu();
    // Delivers whatever is still queued for the windows before the caption is read.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(session->DataAtual()->Data(), orv::today());
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(clients->Caption(), QStringLiteral("Clientes - (") + today + QStringLiteral(")"));
}

TEST_F(MenuFormTest, ReportScalingIsOnlyForAUserMarkedExactlySIM)
{
    // The file lies in the fixture's own program folder and is filled before a menu window is
    // made, since the switch is read at construction.
    orv::IniFile connection(programFile(QStringLiteral("connection.ini")));
    connection.writeString(u"AJUSTE_ESCALA", u"ANA", QStringLiteral("SIM"));
    connection.writeString(u"AJUSTE_ESCALA", u"BETO", QStringLiteral("sim"));
    connection.writeString(u"AJUSTE_ESCALA", u"CAIO", QStringLiteral("NAO"));
    const struct
    {
        const char *user;
        // DORA has no entry in the file, and a missing entry counts as off, as "sim" in small
        // letters and "NAO" do.
        bool on;
    } cases[] = {{"ANA", true}, {"BETO", false}, {"CAIO", false}, {"DORA", false}};
    for (const auto &c : cases) {
        // Starts from the opposite of the expected value, so a window that leaves the switch alone
        // fails: ANA begins with off and must end with on, the others the other way round.
        orv::report::setPageImageScaling(!c.on);
        module->CmSQLGlobals->Usuario = QString::fromLatin1(c.user);
        // Create() alone is enough here; the window is never shown.
        const std::unique_ptr<TClsMenuForm> menu(TClsForm::Create<TClsMenuForm>(nullptr));
        EXPECT_EQ(orv::report::pageImageScaling(), c.on) << c.user;
    }
    // The switch belongs to the whole program, not to a window, so it is put back for the tests
    // that follow. Off means a scale of 1.
    orv::report::setPageImageScaling(false);
    EXPECT_EQ(orv::report::pageImageScale(), 1);
}

TEST_F(MenuFormTest, WithoutASessionTheWindowStillShowsAndOpensItsAboutBox)
{
    // Ends the session before the window is made. The fixture's TearDown resets the pointer again,
    // which does nothing on an empty one.
    module.reset();
    ASSERT_EQ(TCmSQLGlobals::Current(), nullptr);
    const auto menu = showMenu();
    // Only the fixed parts of the text remain: the blank after the colon, the blank before the
    // bracket and the one between first and last name.
    EXPECT_EQ(menu->CmStatusBar1->Panel(0).Text, QStringLiteral("Usuário:  ( )"));
    EXPECT_EQ(menu->CmStatusBar1->Panel(2).Text, QString());
    ASSERT_TRUE(menu->AboutFormClass);
}
