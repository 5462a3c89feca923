/*
 * Drives real TClsForm windows through key presses, timers and a signal, and checks where the
 * focus, the pages, the caption or the modal result end up. Small window classes supply the
 * layouts; TClsForm::Create builds them, calling their CreateLayout along the way. The key tests
 * need an activated window, because a press goes to whatever holds the focus. Some tests set state
 * shared by the whole process, the current globals and the SQL monitor opener, and take it back
 * before their local objects go away.
 */
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/DataAtual.h"
#include "CmLib/ui/common/ComponentOwner.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/controls/CmMemo.h"
#include "CmLib/ui/edits/CmPageArea.h"
#include "CmLib/ui/forms/ClsForm.h"
#include "CmLib/ui/forms/OrvFormStorage.h"
#include "platform/process/TerminationSignal.h"
#include "platform/rtl/DateTime.h"
#include "tests/CmLib/ui/WidgetTest.h"

#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using orv::test::activate;
using orv::test::press;
using orv::test::settle;

namespace {

QWidget *focused()
{
    return QApplication::focusWidget();
}

// Three rows of fields and a memo, in the layout's order:
//   name (8,8)      code (200,8)
//   city (8,40)     state (200,44)
//   notes (8,80) memo
class FieldsWindow : public TClsForm
{
public:
    using TClsForm::TClsForm;
    QLineEdit *name = nullptr, *code = nullptr, *city = nullptr, *state = nullptr;
    TCmMemo *notes = nullptr;
    QComboBox *kind = nullptr;

protected:
    void CreateLayout() override
    {
        // The fields are created in the tab order that the Enter test walks: name, code, city,
        // state, notes, kind. Changing the order or the positions changes what the Enter and arrow
        // tests expect.
        SetClientSize(400, 200);
        name = Add<QLineEdit>(this, QStringLiteral("name"), QRect(8, 8, 150, 21));
        code = Add<QLineEdit>(this, QStringLiteral("code"), QRect(200, 8, 80, 21));
        city = Add<QLineEdit>(this, QStringLiteral("city"), QRect(8, 40, 150, 21));
        // Placed 4 pixels lower than city on purpose: 44 against 40 must still count as the same
        // row for the arrow keys.
        state = Add<QLineEdit>(this, QStringLiteral("state"), QRect(200, 44, 40, 21));
        notes = Add<TCmMemo>(this, QStringLiteral("notes"), QRect(8, 80, 250, 60));
        kind = Add<QComboBox>(this, QStringLiteral("kind"), QRect(8, 150, 100, 21));
        kind->addItems({QStringLiteral("A"), QStringLiteral("B")});
    }
};

} // namespace

TEST(ClsFormTest, EnterAndShiftEnterMoveAlongTheTabOrderButNotOutOfAMemo)
{
    std::unique_ptr<FieldsWindow> window(TClsForm::Create<FieldsWindow>(nullptr));
    ASSERT_TRUE(activate(window.get()));
    window->name->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), window->code);
    // The keypad's Enter is a different key code from Return and carries the keypad modifier, so
    // it is tried separately.
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(focused(), window->city);
    press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(focused(), window->code);

    window->notes->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), window->notes);
    EXPECT_EQ(window->notes->toPlainText(), QStringLiteral("\n"));   // the memo took it
    // Ctrl is the way out of a memo, which keeps a plain Enter as a line break. Forward from notes
    // comes kind, and with Shift added the move goes back to state.
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(focused(), window->kind);
    window->notes->setFocus();
    press(Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(focused(), window->state);
}

TEST(ClsFormTest, UpAndDownMoveBetweenRowsOfFields)
{
    std::unique_ptr<FieldsWindow> window(TClsForm::Create<FieldsWindow>(nullptr));
    ASSERT_TRUE(activate(window.get()));
    window->code->setFocus();
    // From code at (200,8) the next row holds city at x = 8 and state at x = 200. The left edges
    // are 192 and 0 away, so state wins although city is the higher of the two.
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), window->state);   // the next row, the nearest left edge
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), window->notes);
    press(Qt::Key_Up);                      // a memo keeps its arrows
    EXPECT_EQ(focused(), window->notes);
    // The memo does not let go of Up, so the focus is placed by hand. From city the row above
    // holds name and code, and name shares its left edge.
    window->city->setFocus();
    press(Qt::Key_Up);
    EXPECT_EQ(focused(), window->name);

    // A closed combo box moves on; a window may turn arrow navigation off.
    window->kind->setFocus();
    press(Qt::Key_Up);
    EXPECT_EQ(focused(), window->notes);
    // With the switch off, Down in a line edit has no effect on the focus, although city lies
    // right below name.
    window->ArrowNavigation = false;
    window->name->setFocus();
    press(Qt::Key_Down);
    EXPECT_EQ(focused(), window->name);
}

namespace {

// Two pages of an auto-changing page area; a field before and after it.
class PagedWindow : public TClsForm
{
public:
    using TClsForm::TClsForm;
    QLineEdit *before = nullptr, *first = nullptr, *second = nullptr, *third = nullptr, *after = nullptr;
    TCmPageArea *pages = nullptr;

protected:
    void CreateLayout() override
    {
        SetClientSize(400, 300);
        before = Add<QLineEdit>(this, QStringLiteral("before"), QRect(8, 8, 100, 21));
        pages = Add<TCmPageArea>(this, QStringLiteral("pages"), QRect(8, 40, 300, 200));
        // The area itself is taken out of the tab order, so that Enter goes from field to field
        // without stopping on the page tabs.
        orv::ui::setTabStop(pages, false);
        QWidget *page1 = pages->AddPage(QStringLiteral("tsOne"), QStringLiteral("Um"));
        QWidget *page2 = pages->AddPage(QStringLiteral("tsTwo"), QStringLiteral("Dois"));
        InsertComponent(page1);
        InsertComponent(page2);
        first = Add<QLineEdit>(page1, QStringLiteral("first"), QRect(8, 8, 100, 21));
        second = Add<QLineEdit>(page1, QStringLiteral("second"), QRect(8, 40, 100, 21));
        third = Add<QLineEdit>(page2, QStringLiteral("third"), QRect(8, 8, 100, 21));
        after = Add<QLineEdit>(this, QStringLiteral("after"), QRect(8, 260, 100, 21));
        // Both settings matter to the Enter test: the area must be willing to change pages, and
        // the window must know it as the active page area to turn.
        pages->SetAutoChangePages(true);
        ActivePageArea = pages;
    }
};

} // namespace

TEST(ClsFormTest, EnterTurnsThePagesOfTheActivePageArea)
{
    std::unique_ptr<PagedWindow> window(TClsForm::Create<PagedWindow>(nullptr));
    ASSERT_TRUE(activate(window.get()));
    // Turning to page 1 and back leaves page 0 in front, where second is the last field, so the
    // next Enter has to turn the page.
    window->pages->SetActivePageIndex(1);
    window->pages->SetActivePageIndex(0);
    window->second->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(window->pages->ActivePageIndex(), 1);
    EXPECT_EQ(focused(), window->third);
    // The last control of the last visible page moves on in tab order.
    press(Qt::Key_Return);
    EXPECT_EQ(window->pages->ActivePageIndex(), 1);
    EXPECT_EQ(focused(), window->after);

    // Page 1 is still in front here. Going back from its first field must land on the last field
    // of page 0, which is second, not on first.
    window->third->setFocus();
    press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(window->pages->ActivePageIndex(), 0);
    EXPECT_EQ(focused(), window->second);
    // Shift+Enter on the first control of page 0 moves to the previous control.
    window->first->setFocus();
    press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(focused(), window->before);

    // Ctrl with the keypad's plus and minus turns the pages.
    press(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(window->pages->ActivePageIndex(), 1);
    press(Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(window->pages->ActivePageIndex(), 0);
}

TEST(ClsFormTest, Message1125RebuildsTheCaptionWithTheWorkingDate)
{
    TCmSQLGlobals globals;
    // The current globals are reached through a static pointer, set here before the windows are
    // made. It points to a local object, so it has to be reset before the test returns.
    TCmSQLGlobals::SetCurrent(&globals);
    std::unique_ptr<FieldsWindow> window(TClsForm::Create<FieldsWindow>(nullptr));
    std::unique_ptr<FieldsWindow> fixed(TClsForm::Create<FieldsWindow>(nullptr));
    window->show();
    fixed->show();
    window->SetCaption(QStringLiteral("Clientes - (01/02/2024) - extra"));
    fixed->SetCaption(QStringLiteral("Fixo - (01/02/2024)"));
    // A Tag of 1 keeps a window's caption out of the rebuild; the fixed window differs from the
    // other in this and in its text.
    fixed->SetTag(1);
    int altered = 0;
    // Adds one only when the sender is this window, so the final count of 1 proves both a single
    // call and the right sender.
    window->OnAlterCaption = [&](QObject *sender) { altered += sender == window.get(); };
    globals.DataAtual()->SetData(orv::encodeDate(2024, 2, 3));
    settle();
    // The date is written day first, so 3 February 2024 becomes 03/02/2024, and the " - extra"
    // after the old date is dropped.
    EXPECT_EQ(window->Caption(), QStringLiteral("Clientes - (03/02/2024)"));
    EXPECT_EQ(altered, 1);
    EXPECT_EQ(fixed->Caption(), QStringLiteral("Fixo - (01/02/2024)"));
    TCmSQLGlobals::SetCurrent(nullptr);
}

namespace {

// Stands for a component inside a window. It records when its Loaded call arrives, which shows its
// place among the window's own steps.
class LoadingProbe : public QObject, public orv::ui::Loadable
{
public:
    explicit LoadingProbe(QWidget *parent, QStringList *log) : QObject(parent), m_log(log) {}
    void Loaded() override { *m_log << QStringLiteral("component loaded"); }

private:
    QStringList *m_log;
};

class ProbeWindow : public TClsForm
{
public:
    explicit ProbeWindow(QWidget *owner, QStringList *log) : TClsForm(owner), m_log(log)
    {
        // Set in the constructor, so that the handler is already in place when Create reaches the
        // event.
        OnCreate = [this](QObject *) { *m_log << QStringLiteral("create"); };
    }

protected:
    void CreateLayout() override
    {
        auto *probe = new LoadingProbe(this, m_log);
        InsertComponent(probe);
        *m_log << (orv::ui::isLoading(probe) ? QStringLiteral("layout while loading") : QStringLiteral("layout"));
    }
    void Loaded() override
    {
        // The base runs first and then the entry is written. As "window loaded" still precedes
        // "component loaded" in the expected log, the components are not told from within
        // TClsForm::Loaded.
        TClsForm::Loaded();
        *m_log << QStringLiteral("window loaded");
    }
    void AfterConstruction() override
    {
        TClsForm::AfterConstruction();
        *m_log << QStringLiteral("constructed");
    }

private:
    QStringList *m_log;
};

} // namespace

TEST(ClsFormTest, AWindowIsMadeInTwoPhasesInTheOrderOfReadingALayout)
{
    QStringList log;
    // The window and its component append to the same list, so one comparison checks the whole
    // sequence.
    std::unique_ptr<ProbeWindow> window(TClsForm::Create<ProbeWindow>(nullptr, &log));
    EXPECT_EQ(log, (QStringList{QStringLiteral("layout while loading"), QStringLiteral("window loaded"),
                                QStringLiteral("component loaded"), QStringLiteral("create"),
                                QStringLiteral("constructed")}));
    EXPECT_FALSE(window->Loading());
    EXPECT_TRUE(window->ArrowNavigation);
    EXPECT_TRUE(window->ComeFromWeb);
    EXPECT_EQ(window->CaptionPrefix, QStringLiteral("Cadastro de "));
    EXPECT_EQ(window->ccMODULO(), QString());
    EXPECT_FALSE(window->FormStorage()->Active());
}

TEST(ClsFormTest, TheModalLoopEndsWithTheModalResultOrCancelFromTheTitleBar)
{
    std::unique_ptr<FieldsWindow> window(TClsForm::Create<FieldsWindow>(nullptr));
    // ShowModal blocks, so the answer has to be queued beforehand; the timer fires once the modal
    // loop is handling events.
    QTimer::singleShot(0, [&] { window->SetModalResult(mrOk); });
    EXPECT_EQ(window->ShowModal(), mrOk);
    EXPECT_FALSE(window->isVisible());

    QTimer::singleShot(0, [&] { window->close(); });
    EXPECT_EQ(window->ShowModal(), mrCancel);

    // A window that refuses to close stays in its loop.
    int asked = 0;
    // The first question is refused, as 1 > 1 is false, and the second is granted, as 2 > 1 is
    // true. So mrOk leaves the window up and mrYes ends the loop.
    window->OnCloseQuery = [&](QObject *, bool &canClose) { canClose = ++asked > 1; };
    QTimer::singleShot(0, [&] {
        window->SetModalResult(mrOk);
        EXPECT_TRUE(window->isVisible());
        window->SetModalResult(mrYes);
    });
    EXPECT_EQ(window->ShowModal(), mrYes);
}

// SIGTERM while a modal window is up: the window closes as Cancel (turning the first quit
// down), a modal window the caller opens next ends at once, and the program's loop still ends.
TEST(ClsFormTest, TheSystemsRequestToEndGetsThroughAModalWindow)
{
    orv::TerminationSignal *handler = orv::TerminationSignal::Install(QCoreApplication::instance());
    std::unique_ptr<FieldsWindow> main(TClsForm::Create<FieldsWindow>(nullptr));
    std::unique_ptr<FieldsWindow> modal(TClsForm::Create<FieldsWindow>(nullptr));
    main->show();
    TModalResult first = mrNone, next = mrNone;
    // The outer timer fires in the program's loop and opens the modal window. The inner one is
    // queued just before ShowModal, so the signal is raised while the modal loop is running.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [] { std::raise(SIGTERM); });
        first = modal->ShowModal();
        next = modal->ShowModal();   // the caller goes on, say with a question
    });
    bool limitReached = false;
    QTimer::singleShot(10000, [&] {
        limitReached = true;
        QCoreApplication::exit(1);
    });
    QCoreApplication::exec();
    EXPECT_FALSE(limitReached);
    EXPECT_EQ(first, mrCancel);
    EXPECT_EQ(next, mrCancel);
    // The request stays on record after both windows have answered Cancel.
    EXPECT_TRUE(orv::TerminationSignal::Requested());
    delete handler;
}

TEST(ClsFormTest, CtrlShiftAltMOpensTheSqlMonitor)
{
    int opened = 0;
    // The opener belongs to the class, not to a window, and captures a local counter, so it is
    // replaced by an empty one at the end.
    TClsForm::SetSQLMonitorOpener([&] { ++opened; });
    std::unique_ptr<FieldsWindow> window(TClsForm::Create<FieldsWindow>(nullptr));
    ASSERT_TRUE(activate(window.get()));
    window->name->setFocus();
    press(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(opened, 1);
    // Without Alt the combination must do nothing, so the count stays at 1.
    press(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(opened, 1);
    TClsForm::SetSQLMonitorOpener({});
}
