/*
 * Drives the text edit as a user would, in a dialog whose edits are bound to the fields of one
 * table. Keys go to whatever widget has the focus, and a test then compares up to three things:
 * the edit's text, the state of the data set and the value of the field. The first editing key
 * puts the table in its edit state, and leaving the edit writes the field. A refused value raises
 * an error that reaches the application's exception handler, where the fixture collects it. The
 * last test uses a plain window to show which keys depend on the dialog.
 */
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/common/CmColors.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/edits/CmSpockList.h"
#include "CmLib/ui/edits/SpockSurface.h"
#include "CmLib/ui/forms/ClsCustomDialog.h"
#include "tests/CmLib/ui/DataFixture.h"
#include "tests/CmLib/ui/WidgetTest.h"

#include <QtGui/QClipboard>
#include <QtGui/QInputMethodEvent>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using orv::test::activate;
using orv::test::press;
using orv::test::settle;
using orv::ui::toQColor;

namespace {

// A dialog with two bound edits (name, code) and a date edit, over a table in memory.
class ClientDialog : public TClsCustomDialog
{
public:
    // Only stores the source. CreateLayout reads it, so the layout has to be built after this
    // constructor has run.
    ClientDialog(QWidget *owner, orv::DataSource *source) : TClsCustomDialog(owner), m_source(source) {}
    // The three edits are null until CreateLayout has run.
    TCmSpockEdit *name = nullptr;
    TCmSpockEdit *code = nullptr;
    TCmSpockEdit *born = nullptr;
    // Counts clicks of the Cancel button, which tells the tests whether an Escape got past the
    // edit that had the focus.
    int cancels = 0;

protected:
    void CreateLayout() override
    {
        // The base layout comes first, because the lines below use its pnArea and btnCancel.
        TClsCustomDialog::CreateLayout();
        name = Add<TCmSpockEdit>(pnArea, QStringLiteral("edtNome"), QRect(8, 16, 200, 21));
        code = Add<TCmSpockEdit>(pnArea, QStringLiteral("edtCodigo"), QRect(8, 56, 80, 21));
        born = Add<TCmSpockEdit>(pnArea, QStringLiteral("edtNascimento"), QRect(8, 96, 80, 21));
        for (TCmSpockEdit *edit : {name, code, born})
            edit->SetDataSource(m_source);
        // Lower case on purpose: the edit finds the field all the same and DataField() then reads
        // "NOME".
        name->SetDataField(QStringLiteral("nome"));
        code->SetDataField(QStringLiteral("CODIGO"));
        // This is a plain text edit, so its date form comes from the mask alone. The mask is set
        // before the field is bound.
        born->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
        born->SetDataField(QStringLiteral("NASCIMENTO"));
        btnCancel->SetCancel(true);
        QObject::connect(btnCancel, &QPushButton::clicked, [this] { ++cancels; });
    }

private:
    orv::DataSource *m_source;
};

QLineEdit *lineOf(TCmSpockCustom *edit)
{
    return static_cast<QLineEdit *>(edit->Surface()->widget());
}

// Reads the palette, not the screen. The colours of a disabled edit are in the Disabled group, so
// a caller has to ask for that group to see them.
QColor background(TCmSpockCustom *edit, QPalette::ColorGroup group = QPalette::Active)
{
    return edit->Surface()->widget()->palette().color(group, QPalette::Base);
}

// Gives each test its own table, dialog and error list. The dialog is created but not activated,
// so a test that needs the focus calls activate first.
class CmSpockEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog.reset(TClsForm::Create<ClientDialog>(nullptr, &data.source));
        // Errors raised while the focus moves can't be caught around setFocus or a key press in
        // the test, so they are gathered here and counted afterwards.
        orv::ui::Application::SetExceptionHandler([this](QObject *, const std::exception &e) {
            errors << QString::fromUtf8(e.what());
        });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is removed before the dialog and the error list
        // go away.
        orv::ui::Application::SetExceptionHandler({});
        dialog.reset();
    }

    // Declared before the dialog, whose edits hold a pointer to data.source, so that the table is
    // destroyed last.
    orv::test::ClientTable data;
    std::unique_ptr<ClientDialog> dialog;
    QStringList errors;
};

} // namespace

TEST_F(CmSpockEditTest, ABoundEditShowsItsFieldAndIsReadOnlyUntilTheFirstEditingKey)
{
    ASSERT_TRUE(activate(dialog.get()));
    EXPECT_EQ(dialog->name->Text(), QStringLiteral("Maria"));
    EXPECT_EQ(dialog->name->DataField(), QStringLiteral("NOME"));
    // The dialog sets no maximum length, so the 40 comes from binding the field.
    EXPECT_EQ(dialog->name->MaxLength(), 40);
    EXPECT_TRUE(lineOf(dialog->name)->isReadOnly());
    dialog->name->setFocus();
    // Entering selected the whole text. End drops that selection, so "na" is added to "Maria" and
    // does not replace it.
    press(Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("na"));
    EXPECT_EQ(data.table.state(), orv::DataSetState::Edit);
    EXPECT_EQ(dialog->name->Text(), QStringLiteral("Mariana"));
    // Leaving the edit writes the field.
    press(Qt::Key_Return);
    EXPECT_EQ(data.field("NOME")->asString(), QStringLiteral("Mariana"));
    // In the dialog Enter moves on although EnterToNext was not set; in a plain window, as the
    // last test shows, it has to be.
    EXPECT_EQ(QApplication::focusWidget(), lineOf(dialog->code));
}

// Escape depends on whether the text differs from the field. The first press finds "Mariazz"
// against "Maria" and is used up by the edit; the second finds them equal and passes on to the
// window.
TEST_F(CmSpockEditTest, EscapeRestoresTheFieldOrReachesTheCancelButton)
{
    ASSERT_TRUE(activate(dialog.get()));
    dialog->name->setFocus();
    press(Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zz"));
    press(Qt::Key_Escape);   // typed text differs: the field's value again, and Escape goes no further
    EXPECT_EQ(dialog->name->Text(), QStringLiteral("Maria"));
    EXPECT_EQ(dialog->cancels, 0);
    press(Qt::Key_Escape);   // nothing differs: the window's Cancel button hears it
    EXPECT_EQ(dialog->cancels, 1);
    EXPECT_EQ(dialog->name->Text(), QStringLiteral("Maria"));
}

TEST_F(CmSpockEditTest, PasteTakesTheFirstLineAndLeavesTheClipboardAlone)
{
    ASSERT_TRUE(activate(dialog.get()));
    dialog->name->setFocus();
    lineOf(dialog->name)->selectAll();
    // The carriage return ends the first line, so only "ab" is pasted over the selected text.
    QGuiApplication::clipboard()->setText(QStringLiteral("ab\r\ncd"));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog->name->Text(), QStringLiteral("ab"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ab\r\ncd"));
    // A paste counts as editing just as a key does, so it also puts the table in its edit state.
    EXPECT_EQ(data.table.state(), orv::DataSetState::Edit);

    lineOf(dialog->name)->selectAll();
    // A line feed alone does not end the line. It is dropped like any other refused character, and
    // the text on both sides of it is kept.
    QGuiApplication::clipboard()->setText(QStringLiteral("ab\ncd"));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog->name->Text(), QStringLiteral("abcd"));
}

TEST_F(CmSpockEditTest, CharactersTheFieldOrWindows1252RefuseAreDropped)
{
    ASSERT_TRUE(activate(dialog.get()));
    dialog->code->setFocus();
    lineOf(dialog->code)->selectAll();
    // The integer field refuses the "x" and the digits around it join up as 42.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4x2"));
    EXPECT_EQ(dialog->code->Text(), QStringLiteral("42"));

    dialog->name->setFocus();
    lineOf(dialog->name)->selectAll();
    orv::test::type(QStringLiteral("S\u0151"));   // ő has no Windows-1252 code
    // A character made with a dead key comes as input, and the same rules hold.
    QInputMethodEvent accented(QString(), {});
    // Windows-1252 has a code for this letter, so it is accepted. It arrives in a committed string
    // with no key press, a path on which a check made only on keys would miss it.
    accented.setCommitString(QStringLiteral("\u00e3"));
    // sendEvent returns after the event has been handled, so the text can be checked without
    // waiting.
    QCoreApplication::sendEvent(QApplication::focusWidget(), &accented);
    QInputMethodEvent refused(QString(), {});
    refused.setCommitString(QStringLiteral("\u0151"));
    QCoreApplication::sendEvent(QApplication::focusWidget(), &refused);
    EXPECT_EQ(dialog->name->Text(), QStringLiteral("S\u00e3"));
}

TEST_F(CmSpockEditTest, AValueTheFieldRefusesStaysTypedAndItsErrorIsReported)
{
    ASSERT_TRUE(activate(dialog.get()));
    int updateErrors = 0;
    dialog->born->OnUpdateError = [&](QObject *) { ++updateErrors; };
    dialog->born->setFocus();
    // Eight digits are typed and the mask supplies the slashes. February 2024 has 29 days, so the
    // field refuses the date when the focus leaves.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("31022024"));
    dialog->name->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(dialog->born->Text(), QStringLiteral("31/02/2024"));
    // One refusal gives one report, even though the focus leaves the edit and comes back.
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(updateErrors, 1);
    EXPECT_TRUE(data.field("NASCIMENTO")->isNull());
    EXPECT_EQ(QApplication::focusWidget(), lineOf(dialog->born));   // the focus came back
    // The table stays in its edit state, so the value can be corrected where it stands.
    EXPECT_EQ(data.table.state(), orv::DataSetState::Edit);
}

TEST_F(CmSpockEditTest, AnEmptyMaskedEditReadsEmptyAndWritesNull)
{
    ASSERT_TRUE(activate(dialog.get()));
    // An empty masked edit reads as no text at all, not as a row of blanks and slashes, so a
    // caller can test for empty as with an unmasked edit.
    EXPECT_EQ(dialog->born->Text(), QString());
    EXPECT_TRUE(dialog->born->IsNull());
    dialog->born->setFocus();
    // The mask puts the day first: 05, 03 and 2024 give 5 March, not 3 May.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("05032024"));
    dialog->name->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(data.field("NASCIMENTO")->asDate(), QDate(2024, 3, 5));
    EXPECT_TRUE(errors.isEmpty());
}

// The dialog isn't activated here, so no edit has the focus and no leaving will follow. SetText
// itself has to start editing and write the field.
TEST_F(CmSpockEditTest, TextSetFromCodeOnAnUnfocusedBoundEditWritesTheField)
{
    dialog->name->SetText(QStringLiteral("Joana"));
    EXPECT_EQ(data.table.state(), orv::DataSetState::Edit);
    EXPECT_EQ(data.field("NOME")->asString(), QStringLiteral("Joana"));
}

TEST_F(CmSpockEditTest, FocusAndDisabledColoursAreTheEditsOwn)
{
    dialog->name->SetFocusColor(clYellow);
    dialog->name->SetFocusFontColor(clNavy);
    dialog->name->SetDisabledColor(clBtnFace);
    dialog->name->SetDisabledFontColor(clGrayText);
    ASSERT_TRUE(activate(dialog.get()));
    dialog->name->setFocus();
    EXPECT_EQ(background(dialog->name), toQColor(clYellow));
    EXPECT_EQ(dialog->name->Surface()->widget()->palette().color(QPalette::Text), toQColor(clNavy));
    // Moving the focus away has to bring back the normal window colour, not leave the focus colour
    // behind.
    dialog->code->setFocus();
    EXPECT_EQ(background(dialog->name), toQColor(clWindow));

    dialog->code->setEnabled(false);
    // Set while the edit is already disabled, so the new colour must take effect at once.
    dialog->code->SetDisabledColor(clBtnFace);
    EXPECT_EQ(background(dialog->code, QPalette::Disabled), toQColor(clBtnFace));
    dialog->code->setEnabled(true);
    EXPECT_EQ(background(dialog->code), toQColor(clWindow));
    // Whatever the style, the disabled edit paints the colours it was given.
    dialog->name->setEnabled(false);
    // Paints the edit into an image, since a style may ignore the palette. The pixel is taken 6
    // from the right edge at half height, inside the frame and clear of the short text.
    const QImage picture = dialog->name->grab().toImage();
    EXPECT_EQ(picture.pixelColor(dialog->name->width() - 6, dialog->name->height() / 2), toQColor(clBtnFace));
}

// An edit entered from the keyboard or from code has its whole text selected, so that what
// is typed replaces the value; the window's SetFocus selects it also in an edit that held the
// focus already; a click places the caret, entering or not; AutoSelect off selects nothing.
TEST_F(CmSpockEditTest, EnteringSelectsTheWholeTextAndAClickPlacesTheCaret)
{
    ASSERT_TRUE(activate(dialog.get()));
    TCmSpockEdit *edit = dialog->name;
    QLineEdit *line = lineOf(edit);
    // Puts the focus on the edit after this one, so that Shift+Tab and Shift+Enter lead back to
    // it.
    const auto fromTheNextField = [this] { dialog->code->setFocus(); };
    const auto withTheCaretAtTheEnd = [edit, line] {
        edit->setFocus();
        // Moves the caret to the end and drops the selection made on entering, so a selection
        // found later can only come from the step under test.
        line->end(false);
    };
    const auto click = [line] { QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(3, line->height() / 2)); };
    // One way into the edit: before sets the starting state, enter is the step under test, and
    // selected is the text expected to be selected after it.
    struct Way
    {
        const char *name;
        bool autoSelect;
        std::function<void()> before;
        std::function<void()> enter;
        QString selected;
    };
    const Way ways[] = {
        {"Shift+Tab", true, fromTheNextField, [] { press(Qt::Key_Backtab, Qt::ShiftModifier); }, "Maria"},
        {"Shift+Enter", true, fromTheNextField, [] { press(Qt::Key_Return, Qt::ShiftModifier); }, "Maria"},
        {"setFocus from code", true, fromTheNextField, [edit] { edit->setFocus(); }, "Maria"},
        {"SetFocus from code", true, fromTheNextField, [edit] { edit->SetFocus(); }, "Maria"},
        {"SetFocus on the focused edit", true, withTheCaretAtTheEnd, [edit] { edit->SetFocus(); }, "Maria"},
        {"a click entering", true, fromTheNextField, click, ""},
        {"a click in the focused edit", true, [edit] { edit->setFocus(); }, click, ""},
        {"Shift+Tab without AutoSelect", false, fromTheNextField, [] { press(Qt::Key_Backtab, Qt::ShiftModifier); }, ""},
        {"SetFocus on the focused edit without AutoSelect", false, withTheCaretAtTheEnd, [edit] { edit->SetFocus(); }, ""},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        // The same edit serves all the ways, so the setting is made anew each time and before the
        // focus enters.
        edit->SetAutoSelect(way.autoSelect);
        way.before();
        way.enter();
        // The focus widget is the line edit inside, so it is mapped to its control before
        // comparing.
        EXPECT_EQ(orv::ui::activeControlOf(QApplication::focusWidget()), edit);
        EXPECT_EQ(line->selectedText(), way.selected);
    }
}

TEST_F(CmSpockEditTest, BindingSizesTheEditAndTitlesItsLabel)
{
    TCmLabel label(dialog->pnArea);
    // With automatic sizing the new caption would change the label's width, and the 105 expected
    // below rests on a width of 100.
    label.SetAutoSize(false);
    label.resize(100, 13);
    TCmSpockEdit withLabel(dialog->pnArea);
    // The label is attached before the field is bound, because binding is what writes its caption
    // and weighs its width.
    withLabel.SetCmLabel(&label);
    withLabel.SetDataSource(&data.source);
    withLabel.SetDataField(QStringLiteral("CODIGO"));
    EXPECT_EQ(withLabel.width(), 105);   // 6.5 × 10 gives 69, less than the label
    EXPECT_EQ(label.Caption(), QStringLiteral("CODIGO"));

    TCmSpockEdit alone(dialog->pnArea);
    alone.SetDataSource(&data.source);
    alone.SetDataField(QStringLiteral("CODIGO"));
    // With no label to make room for, the width comes from the field alone: 6.5 × 10 is 65, and
    // the edit ends at 69.
    EXPECT_EQ(alone.width(), 69);
}

TEST_F(CmSpockEditTest, CtrlEnterOpensTheListAndTypesNothing)
{
    ASSERT_TRUE(activate(dialog.get()));
    int opened = 0;
    dialog->name->OnCtrlEnter = [&](QObject *) { ++opened; };
    dialog->name->setFocus();
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(opened, 1);
    // Entering selected the whole text, so any character typed by the key would have replaced
    // "Maria".
    EXPECT_EQ(dialog->name->Text(), QStringLiteral("Maria"));

    // A list edit drops its list; its panel shows the description of the typed code.
    TCmPanel panel(dialog->pnArea);
    dialog->code->SetEditKind(ekList);
    dialog->code->SetCmPanel(&panel);
    dialog->code->SpockList()->SetItems({QStringLiteral("1 - CEP"), QStringLiteral("2 - Protocolo No.")});
    // Tells the list where the code ends: "2 - Protocolo No." splits into the code 2 and the
    // description shown in the panel.
    dialog->code->SpockList()->SetSeparator(QStringLiteral(" - "));
    dialog->code->setFocus();
    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(dialog->code->SpockList()->DroppedDown());
    lineOf(dialog->code)->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    EXPECT_EQ(panel.Caption(), QStringLiteral("Protocolo No."));
}

TEST(SpockEditOutsideAWindowTest, EnterMovesOnlyWithEnterToNext)
{
    // A plain widget, not a form, so the edits have no dialog to move the focus for them.
    QWidget window;
    TCmSpockEdit first(&window);
    TCmSpockEdit second(&window);
    second.move(0, 30);
    ASSERT_TRUE(activate(&window));
    first.setFocus();
    press(Qt::Key_Return);
    EXPECT_TRUE(first.hasFocus());
    EXPECT_EQ(first.Text(), QString());
    first.SetEnterToNext(true);
    press(Qt::Key_Return);
    EXPECT_TRUE(second.hasFocus());
    second.SetEnterToNext(true);
    // Shift+Enter goes backwards, and the setting that counts is that of the edit holding the
    // focus, hence the call on second.
    press(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(first.hasFocus());
    press(Qt::Key_Return, Qt::ControlModifier);   // Ctrl+Enter types no line feed
    EXPECT_EQ(first.Text(), QString());
}
