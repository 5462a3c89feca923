/*
 * Checks how TCmArea and TCmPageArea switch the edits inside them as a dataset moves between
 * browsing, editing and inserting. The windows bind edits and area to one DataSource; the tests
 * then change the table's state and look at enabled flags, colours, focus and events. Owner
 * commands on an edit decide how it reacts to its area. An area without a data source is driven
 * directly through SetActive.
 */
#include "CmLib/ui/common/CmColors.h"
#include "CmLib/ui/common/CommonProperties.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/edits/CmArea.h"
#include "CmLib/ui/edits/CmPageArea.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/edits/SpockSurface.h"
#include "CmLib/ui/forms/ClsForm.h"
#include "tests/CmLib/ui/DataFixture.h"
#include "tests/CmLib/ui/WidgetTest.h"

#include <gtest/gtest.h>

#include <memory>

using orv::test::activate;
using orv::ui::toQColor;

namespace {

// Reads the colour from the inner widget that shows the text, and from the palette's Disabled
// group, so the result says how the edit looks while disabled even if it is enabled now.
QColor textColor(const TCmSpockCustom *edit)
{
    return edit->Surface()->widget()->palette().color(QPalette::Disabled, QPalette::Text);
}

QColor background(const TCmSpockCustom *edit)
{
    return edit->Surface()->widget()->palette().color(QPalette::Disabled, QPalette::Base);
}

// An area over the client table: a name, a code entered only on insertion, a search field that
// works while browsing, a note the area leaves alone, and a lookup edit.
class ClientAreaWindow : public TClsForm
{
public:
    ClientAreaWindow(QWidget *owner, orv::DataSource *source) : TClsForm(owner), m_source(source) {}
    TCmSpockEdit *edtBusca = nullptr;
    TCmArea *area = nullptr;
    TCmSpockEdit *edtNome = nullptr;
    TCmSpockEdit *edtCodigo = nullptr;
    TCmSpockEdit *edtNota = nullptr;
    TCmSpockEdit *edtCidade = nullptr;
    QStringList events;

protected:
    void CreateLayout() override
    {
        SetClientSize(400, 200);
        area = Add<TCmArea>(this, QStringLiteral("area"), QRect(0, 0, 400, 160));
        // Added first, so this is the control that activation must focus.
        edtNome = Add<TCmSpockEdit>(area, QStringLiteral("edtNome"), QRect(10, 10, 200, 21));
        edtCodigo = Add<TCmSpockEdit>(area, QStringLiteral("edtCodigo"), QRect(10, 40, 80, 21));
        edtBusca = Add<TCmSpockEdit>(area, QStringLiteral("edtBusca"), QRect(10, 70, 80, 21));
        edtNota = Add<TCmSpockEdit>(area, QStringLiteral("edtNota"), QRect(10, 100, 80, 21));
        edtCidade = Add<TCmSpockEdit>(area, QStringLiteral("edtCidade"), QRect(10, 130, 80, 21));
    }
    void BindData() override
    {
        edtNome->SetDataSource(m_source);
        edtNome->SetDataField(QStringLiteral("NOME"));
        edtCodigo->SetDataSource(m_source);
        edtCodigo->SetDataField(QStringLiteral("CODIGO"));
        // With ocInsertOnly, editing an existing record leaves the code locked; appending a new
        // one opens it.
        edtCodigo->CommonProperties()->SetOwnerCommands({ocDoControl, ocInsertOnly});
        // ocInverseBehave turns the rule round: the search field is enabled while the area is
        // inactive and disabled while it is active.
        edtBusca->CommonProperties()->SetOwnerCommands({ocDoControl, ocInverseBehave});
        // An empty set takes the edit out of the area's control, so it stays enabled in each
        // state.
        edtNota->CommonProperties()->SetOwnerCommands({});
        edtCidade->SetEditKind(ekLookup);
        area->BeforeActivate = [this](QObject *) { events << QStringLiteral("before on"); };
        area->AfterActivate = [this](QObject *) { events << QStringLiteral("after on"); };
        area->BeforeDeactivate = [this](QObject *) { events << QStringLiteral("before off"); };
        area->AfterDeactivate = [this](QObject *) { events << QStringLiteral("after off"); };
        // The area is bound last, when the edits' commands and the four event handlers are in
        // place.
        area->SetDataSource(m_source);
    }

private:
    orv::DataSource *m_source;
};

class CmAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.reset(TClsForm::Create<ClientAreaWindow>(nullptr, &data.source));
        ASSERT_TRUE(activate(window.get()));
    }

    // Declared before the window, so it is destroyed after it; the window keeps a pointer to the
    // table's data source.
    orv::test::ClientTable data;
    std::unique_ptr<ClientAreaWindow> window;
};

} // namespace

TEST_F(CmAreaTest, TheAreaFollowsTheDatasetsStateAndSwitchesItsControlsByTheirCommands)
{
    struct Case
    {
        const char *step;
        std::function<void()> act;
        bool active;
        bool name, code, search;   // enabled
    };
    // The steps share one table and build on each other: post needs the edit before it, and cancel
    // needs the insert. Reordering the rows would change their starting states. Edit and insert
    // both make the area active; the code field alone tells them apart.
    const Case cases[] = {
        {"browse", [&] { data.table.refresh(); }, false, false, false, true},
        {"edit", [&] { data.table.edit(); }, true, true, false, false},
        {"post", [&] { data.table.post(); }, false, false, false, true},
        {"insert", [&] { data.table.append(); }, true, true, true, false},
        {"cancel", [&] { data.table.cancel(); }, false, false, false, true},
    };
    for (const Case &c : cases) {
        c.act();
        EXPECT_EQ(window->area->Active(), c.active) << c.step;
        EXPECT_EQ(window->edtNome->isEnabled(), c.name) << c.step;
        EXPECT_EQ(window->edtCodigo->isEnabled(), c.code) << c.step;
        EXPECT_EQ(window->edtBusca->isEnabled(), c.search) << c.step;
        EXPECT_TRUE(window->edtNota->isEnabled()) << c.step;   // never touched
    }
}

TEST_F(CmAreaTest, DisabledControlsAreGreyedAndAnInsertOnlyControlShowsItsLockWhileEditing)
{
    // One edit and post takes the area through an activation and back, so the colours read next
    // are those left by a deactivation.
    data.table.edit();
    data.table.post();
    EXPECT_EQ(textColor(window->edtNome), toQColor(clGrayText));
    EXPECT_EQ(background(window->edtCodigo), toQColor(clWindow));   // inactive: the window colour
    data.table.edit();
    // Once the name is enabled its font colour must be back to normal, so the grey of the inactive
    // state does not stick.
    EXPECT_EQ(window->edtNome->FontColor(), clWindowText);
    EXPECT_EQ(background(window->edtCodigo), toQColor(clBtnFace));  // editing: locked
    EXPECT_EQ(textColor(window->edtCodigo), toQColor(clGrayText));
}

TEST_F(CmAreaTest, ActivatingFocusesTheFirstControlAndRunsTheEventsAround)
{
    // Drops what opening the window may have logged, so that the entries and their indexes below
    // start from here.
    window->events.clear();
    data.table.edit();
    EXPECT_EQ(QApplication::focusWidget(), window->edtNome->Surface()->widget());
    EXPECT_EQ(window->events, (QStringList{QStringLiteral("before on"), QStringLiteral("after on")}));
    // Setting Active again re-applies and focuses the first control again.
    window->edtCidade->setFocus();
    window->area->SetActive(true);
    EXPECT_EQ(QApplication::focusWidget(), window->edtNome->Surface()->widget());
    data.table.cancel();
    // Activation by edit logged two entries and SetActive(true) two more, so those of the cancel
    // start at index 4.
    EXPECT_EQ(window->events.mid(4), (QStringList{QStringLiteral("before off"), QStringLiteral("after off")}));
}

TEST_F(CmAreaTest, AnAreaHandsItsLookupFunctionToTheLookupEditsInside)
{
    int calls = 0;
    window->area->LookUpFunction = [&](orv::DataSet *, const QString &, const QString &, const TFormClass &,
                                       const TFormClass &) { return ++calls, false; };
    window->area->LookUpFormClass = [](QWidget *) { return nullptr; };
    // Going into edit activates the area, and by then the edit of kind ekLookup must hold both the
    // function and the form class. The name edit is not a lookup and gets nothing.
    data.table.edit();
    ASSERT_TRUE(window->edtCidade->LookUpFunction);
    EXPECT_TRUE(window->edtCidade->LookUpFormClass);
    EXPECT_FALSE(window->edtNome->LookUpFunction);
    // An area without one leaves the edit its own.
    TLookUpFunction own = [](orv::DataSet *, const QString &, const QString &, const TFormClass &, const TFormClass &) {
        return true;
    };
    // Emptied before the edit gets its own function; the post then switches the area, and an empty
    // function must not overwrite the edit's.
    window->area->LookUpFunction = {};
    window->edtCidade->LookUpFunction = own;
    data.table.post();
    EXPECT_TRUE(window->edtCidade->LookUpFunction);
}

TEST(CmAreaWithoutDataTest, AnAreaWithoutADataSourceCountsAsEditing)
{
    QWidget window;
    TCmArea area(&window);
    TCmSpockEdit name(&area);
    TCmSpockEdit code(&area);
    // Without a dataset there is no insertion either, so activating the area enables the plain
    // edit but leaves this one locked.
    code.CommonProperties()->SetOwnerCommands({ocDoControl, ocInsertOnly});
    int deactivations = 0;
    area.BeforeDeactivate = [&](QObject *) { ++deactivations; };
    area.SetActive(true);
    EXPECT_TRUE(name.isEnabled());
    EXPECT_FALSE(code.isEnabled());
    area.SetActive(false);
    EXPECT_FALSE(name.isEnabled());
    // Repeating false is ignored, unlike repeating true, which applies the state again. The count
    // therefore stays at 1.
    area.SetActive(false);   // already inactive: nothing happens
    EXPECT_EQ(deactivations, 1);
    // An area without controls keeps its value.
    TCmArea empty(&window);
    // A new area starts out active. With no controls to switch, the call changes nothing and
    // Active still reads true.
    empty.SetActive(false);
    EXPECT_TRUE(empty.Active());
}

namespace {

// Two pages of fields over the client table.
class PagedAreaWindow : public TClsForm
{
public:
    PagedAreaWindow(QWidget *owner, orv::DataSource *source) : TClsForm(owner), m_source(source) {}
    TCmPageArea *pages = nullptr;
    TCmSpockEdit *edtNome = nullptr;
    TCmSpockEdit *edtFlags = nullptr;
    TCmSpockEdit *edtCodigo = nullptr;
    TCmSpockEdit *edtObs = nullptr;

protected:
    void CreateLayout() override
    {
        SetClientSize(400, 200);
        pages = Add<TCmPageArea>(this, QStringLiteral("pages"), QRect(0, 0, 400, 200));
        QWidget *first = pages->AddPage(QStringLiteral("tabDados"), QStringLiteral("Dados"));
        QWidget *second = pages->AddPage(QStringLiteral("tabOutros"), QStringLiteral("Outros"));
        edtNome = Add<TCmSpockEdit>(first, QStringLiteral("edtNome"), QRect(10, 10, 200, 21));
        edtFlags = Add<TCmSpockEdit>(first, QStringLiteral("edtFlags"), QRect(10, 40, 50, 21));
        edtCodigo = Add<TCmSpockEdit>(second, QStringLiteral("edtCodigo"), QRect(10, 10, 80, 21));
        // Not bound to any field, yet it still counts as the last control of its page.
        edtObs = Add<TCmSpockEdit>(second, QStringLiteral("edtObs"), QRect(10, 40, 80, 21));
    }
    void BindData() override
    {
        const std::pair<TCmSpockEdit *, const char *> fields[] = {
            {edtNome, "NOME"}, {edtFlags, "FLAGS"}, {edtCodigo, "CODIGO"}};
        for (const auto &[edit, field] : fields) {
            edit->SetDataSource(m_source);
            edit->SetDataField(QLatin1StringView(field));
        }
        // Binding the page area after its edits follows the same order as in the plain area's
        // window.
        pages->SetDataSource(m_source);
    }

private:
    orv::DataSource *m_source;
};

} // namespace

TEST(CmPageAreaTest, TurningThePageOfAnActiveAreaSwitchesAndFocusesTheNewPage)
{
    // Must outlive the window, which keeps a pointer to its source; locals are destroyed in
    // reverse order, so it is declared first.
    orv::test::ClientTable data;
    std::unique_ptr<PagedAreaWindow> window(TClsForm::Create<PagedAreaWindow>(nullptr, &data.source));
    ASSERT_TRUE(activate(window.get()));
    // The refresh leaves the table browsing, so the test starts from an inactive area with its
    // edits disabled.
    data.table.refresh();
    EXPECT_FALSE(window->pages->Active());
    EXPECT_FALSE(window->edtNome->isEnabled());
    data.table.edit();
    EXPECT_TRUE(window->edtNome->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), window->edtNome->Surface()->widget());
    // First and last are taken from the page in front: edtNome and edtFlags here, edtCodigo and
    // edtObs after the turn.
    EXPECT_EQ(window->pages->FirstControl(), window->edtNome);
    EXPECT_EQ(window->pages->LastControl(), window->edtFlags);

    // The dataset stays in edit while the page turns, so turning alone has to enable the new
    // page's edits and move the focus there.
    window->pages->SetActivePageIndex(1);
    EXPECT_TRUE(window->edtCodigo->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), window->edtCodigo->Surface()->widget());
    EXPECT_EQ(window->pages->FirstControl(), window->edtCodigo);
    EXPECT_EQ(window->pages->LastControl(), window->edtObs);
}
