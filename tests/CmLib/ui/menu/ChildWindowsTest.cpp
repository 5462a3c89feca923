// One child window at a time: ShowChildForm and CloseChildForm with their owners and flags.
#include "CmLib/ui/menu/ClsMenuForm.h"
#include "tests/CmLib/ui/menu/MenuFixture.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>

namespace {

// Count the constructions, because an address cannot tell a reused window from a new one: a new
// object may get the address of a freed one. They outlive a test, so the fixture sets them to
// zero.
int madeA = 0;
int madeB = 0;

class ChildA : public TClsForm
{
public:
    explicit ChildA(QWidget *owner) : TClsForm(owner) { ++madeA; }
};

class ChildB : public TClsForm
{
public:
    explicit ChildB(QWidget *owner) : TClsForm(owner) { ++madeB; }
};

// A main window as a program writes one: a variable per child window.
class MainWindow : public TClsMenuForm
{
public:
    using TClsMenuForm::TClsMenuForm;
    // ShowChildForm works on the variable itself: it stores a child it makes there, and sets the
    // variable to null when it frees that child.
    ChildA *frmA = nullptr;
    ChildB *frmB = nullptr;
};

// Gives each test a shown main window without children and fresh counters.
class ChildWindowsTest : public orv::test::MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        madeA = madeB = 0;
        menu = showMenu<MainWindow>();
    }
    void TearDown() override
    {
        // The menu window goes before the base fixture takes down what it set up.
        menu.reset();
        MenuFixture::TearDown();
    }

    // Delivers the pending deleteLater calls. No event loop runs between the statements of a test,
    // so windows released that way would otherwise still exist when checked.
    static void freeDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<MainWindow> menu;
};

} // namespace

TEST_F(ChildWindowsTest, AChildOfTheMenuWindowIsFreedWhenAnotherTakesItsPlace)
{
    menu->ShowChildForm(menu->frmA);
    ASSERT_NE(menu->frmA, nullptr);
    // Turns null by itself when the window is destroyed, so it can be asked after the menu has
    // cleared its own variable.
    const QPointer<TClsForm> first = menu->frmA;
    EXPECT_EQ(first->parentWidget(), menu.get());
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->ComeFromWeb);
    EXPECT_EQ(menu->CurrentChild(), first);

    menu->ShowChildForm(menu->frmB);
    EXPECT_EQ(menu->frmA, nullptr);
    // The old window may still await its deferred deletion here; what counts is that it no longer
    // shows.
    EXPECT_FALSE(first && first->isVisible());
    freeDeferred();
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(menu->frmB, nullptr);
    EXPECT_TRUE(menu->frmB->isVisible());
    EXPECT_EQ(menu->CurrentChild(), menu->frmB);

    // A again: a fresh one, B freed in its turn.
    menu->ShowChildForm(menu->frmA);
    EXPECT_EQ(madeA, 2);
    EXPECT_EQ(menu->frmB, nullptr);
    EXPECT_EQ(menu->CurrentChild(), menu->frmA);
}

TEST_F(ChildWindowsTest, TheCurrentChildAskedForAgainIsShownNotMadeAnew)
{
    menu->ShowChildForm(menu->frmA);
    ChildA *first = menu->frmA;
    first->close();   // the user closes it: it hides and stays current
    EXPECT_EQ(menu->CurrentChild(), first);

    menu->ShowChildForm(menu->frmA);
    EXPECT_EQ(menu->frmA, first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(madeA, 1);
}

TEST_F(ChildWindowsTest, AChildThatRefusesToCloseStaysCurrentAndShows)
{
    menu->ShowChildForm(menu->frmA);
    ChildA *first = menu->frmA;
    bool refuse = true;
    // The flag is captured by reference, so changing it later lets the same window close.
    first->OnCloseQuery = [&refuse](QObject *, bool &canClose) { canClose = !refuse; };

    menu->ShowChildForm(menu->frmB);
    EXPECT_EQ(menu->frmB, nullptr);
    // The current child is asked to close before the next one is made, so a refusal leaves nothing
    // to undo.
    EXPECT_EQ(madeB, 0);
    EXPECT_EQ(menu->CurrentChild(), first);
    EXPECT_TRUE(first->isVisible());

    refuse = false;
    menu->ShowChildForm(menu->frmB);
    EXPECT_EQ(menu->frmA, nullptr);
    EXPECT_NE(menu->frmB, nullptr);
}

TEST_F(ChildWindowsTest, AChildOfTheApplicationIsHiddenAndKeptForNextTime)
{
    menu->ShowChildForm(menu->frmA, TClsMenuForm::ChildOwnedByApplication);
    const QPointer<ChildA> first = menu->frmA;
    // Without a parent widget the menu window's destructor would not free it as a child widget;
    // the check at the end of the test covers that case.
    EXPECT_EQ(first->parentWidget(), nullptr);

    menu->ShowChildForm(menu->frmB);
    // Unlike a child of the menu window, it is kept with its variable set, and the next request
    // finds the same object.
    EXPECT_EQ(menu->frmA, first);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(menu->CurrentChild(), menu->frmB);

    menu->ShowChildForm(menu->frmA, TClsMenuForm::ChildOwnedByApplication);
    EXPECT_EQ(menu->frmA, first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(madeA, 1);

    // It lives as long as the program's main window.
    menu.reset();
    // Gone at once, without deferred deletions being delivered first.
    EXPECT_TRUE(first.isNull());
}

TEST_F(ChildWindowsTest, AModalChildRunsItsOwnLoopAndStaysCurrent)
{
    menu->ShowChildForm(menu->frmA);
    bool wasModal = false;
    // Queued beforehand, since the modal call below returns after its loop ends. The callback runs
    // inside that loop, notes the state and closes the window.
    QTimer::singleShot(0, menu.get(), [this, &wasModal] {
        wasModal = menu->frmB && menu->frmB->IsModal();
        if (menu->frmB)
            menu->frmB->SetModalResult(mrOk);
    });
    menu->ShowChildForm(menu->frmB, TClsMenuForm::ChildShownModally);
    EXPECT_EQ(menu->frmA, nullptr);
    ASSERT_NE(menu->frmB, nullptr);
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(menu->frmB->ModalResult(), mrOk);
    EXPECT_FALSE(menu->frmB->isVisible());
    // Closing a modal child hides it but does not free it or give up its place as current child.
    EXPECT_EQ(menu->CurrentChild(), menu->frmB);

    // Asked for again, the current child shows as it is.
    menu->ShowChildForm(menu->frmB);
    EXPECT_TRUE(menu->frmB->isVisible());
    EXPECT_FALSE(menu->frmB->IsModal());
    EXPECT_EQ(madeB, 1);
}

TEST_F(ChildWindowsTest, ClosingTheMenuWindowClosesAndFreesItsChild)
{
    menu->ShowChildForm(menu->frmA);
    const QPointer<ChildA> first = menu->frmA;
    // Closing hides the menu window but does not destroy it, so its variables can still be read
    // below.
    EXPECT_TRUE(menu->close());
    EXPECT_EQ(menu->frmA, nullptr);
    EXPECT_EQ(menu->CurrentChild(), nullptr);
    freeDeferred();
    EXPECT_TRUE(first.isNull());
}

TEST_F(ChildWindowsTest, AChildFreedBehindTheMenusBackIsMadeAnew)
{
    menu->ShowChildForm(menu->frmA);
    // Deleted directly, so the variable is left dangling, not null. The menu has to notice that
    // the child is gone without reading through that pointer.
    delete menu->frmA;   // its variable still names it
    menu->ShowChildForm(menu->frmA);
    // The counter decides, as the new window may lie at the old address.
    EXPECT_EQ(madeA, 2);
    ASSERT_NE(menu->frmA, nullptr);
    EXPECT_TRUE(menu->frmA->isVisible());
}
