/*
 * Tests the multi-line edit: its text as a list of lines, and its keys and field binding in a
 * window. Lines() works on the memo's own text, so a change through either is seen in the other,
 * with CR LF between lines. NotesWindow sets single-line edits above and below the memo, so a key
 * that left it would have somewhere to go.
 */
#include "CmLib/ui/edits/CmMemoStrings.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/edits/CmSpockMemo.h"
#include "CmLib/ui/edits/SpockSurface.h"
#include "CmLib/ui/forms/ClsForm.h"
#include "tests/CmLib/ui/DataFixture.h"
#include "tests/CmLib/ui/WidgetTest.h"

#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>

using orv::test::activate;
using orv::test::press;

namespace {

class NotesWindow : public TClsForm
{
public:
    using TClsForm::TClsForm;
    TCmSpockEdit *name = nullptr;
    TCmSpockMemo *notes = nullptr;
    TCmSpockEdit *after = nullptr;

protected:
    void CreateLayout() override
    {
        name = Add<TCmSpockEdit>(this, QStringLiteral("edtNome"), QRect(8, 8, 150, 21));
        notes = Add<TCmSpockMemo>(this, QStringLiteral("memObs"), QRect(8, 40, 250, 80));
        after = Add<TCmSpockEdit>(this, QStringLiteral("edtDepois"), QRect(8, 130, 150, 21));
    }
};

} // namespace

TEST(CmSpockMemoTest, TheLinesOfTheMemo)
{
    TCmSpockMemo memo;
    EXPECT_TRUE(memo.WordWrap());   // a new memo wraps words
    EXPECT_EQ(static_cast<QPlainTextEdit *>(memo.Surface()->widget())->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    TCmMemoStrings *lines = memo.Lines();
    EXPECT_EQ(lines->Count(), 0);
    lines->Add(QStringLiteral("um"));
    lines->Add(QStringLiteral("dois"));
    // Add ends its line with CR LF, so the text closes with an empty line.
    EXPECT_EQ(memo.Text(), QStringLiteral("um\r\ndois\r\n"));
    EXPECT_EQ(lines->Count(), 2);   // the empty last line does not count
    lines->Insert(1, QStringLiteral("meio"));
    lines->Put(0, QStringLiteral("UM"));
    EXPECT_EQ(lines->ToList(), (QStringList{QStringLiteral("UM"), QStringLiteral("meio"), QStringLiteral("dois")}));
    lines->Delete(1);
    EXPECT_EQ(lines->ToList(), (QStringList{QStringLiteral("UM"), QStringLiteral("dois")}));

    lines->SetText(QStringLiteral("a\r\n\r\n"));   // lines "a" and "" and a last empty one
    EXPECT_EQ(lines->Count(), 2);
    lines->Insert(3, QStringLiteral("x"));         // after an empty last line: nothing
    EXPECT_EQ(memo.Text(), QStringLiteral("a\r\n\r\n"));
    // A negative index is ignored like one past the end.
    lines->Insert(-1, QStringLiteral("x"));
    EXPECT_EQ(memo.Text(), QStringLiteral("a\r\n\r\n"));
    lines->SetText(QStringLiteral("a\nb"));        // line breaks become CR LF
    EXPECT_EQ(lines->Text(), QStringLiteral("a\r\nb"));
}

TEST(CmSpockMemoTest, EnterTypesALineBreakCtrlEnterOpensItsListAndTheMemoEditsItsField)
{
    orv::test::ClientTable data;
    std::unique_ptr<NotesWindow> window(TClsForm::Create<NotesWindow>(nullptr));
    window->notes->SetDataSource(&data.source);
    window->notes->SetDataField(QStringLiteral("OBS"));
    // Set to show that it does not apply here: Enter in a memo still types a line break, as the
    // third line below proves.
    window->notes->SetEnterToNext(true);
    int opened = 0;
    window->notes->OnCtrlEnter = [&](QObject *) { ++opened; };
    ASSERT_TRUE(activate(window.get()));
    EXPECT_EQ(window->notes->Text(), QStringLiteral("linha 1\r\nlinha 2"));
    window->notes->setFocus();
    // Puts the caret after "linha 2", so that Enter starts a third line.
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("linha 3"));
    EXPECT_EQ(window->notes->Lines()->Count(), 3);
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(opened, 1);
    // Ctrl+Enter calls the handler and adds no line break of its own.
    EXPECT_EQ(window->notes->Lines()->Count(), 3);
    // Up and Down stay in the memo.
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), window->notes->Surface()->widget());
    window->after->setFocus(Qt::TabFocusReason);
    // Leaving the memo writes its text to the field, with line breaks as CR LF.
    EXPECT_EQ(data.field("OBS")->asString(), QStringLiteral("linha 1\r\nlinha 2\r\nlinha 3"));
}
