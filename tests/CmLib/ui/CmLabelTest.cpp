/*
 * Tests a label that is tied to an edit: its colour and position follow the edit, and a click on
 * it either asks for a value to locate or opens a window with further fields of the record. A
 * small client form supplies two label and edit pairs bound to one data source. The fixture
 * replaces the message presenter, so a message becomes a recorded request that a test can inspect.
 * Because the locate pop-up holds up the click that opened it, its keys are sent from a timer set
 * beforehand.
 */
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/edits/CmSpockFloat.h"
#include "CmLib/ui/edits/LabelLocateWindow.h"
#include "CmLib/ui/edits/SpockSurface.h"
#include "CmLib/ui/forms/ClsForm.h"
#include "tests/CmLib/ui/DataFixture.h"
#include "tests/CmLib/ui/WidgetTest.h"

#include <QtCore/QTimer>
#include <QtGui/QEnterEvent>

#include <gtest/gtest.h>

#include <memory>

using orv::test::activate;
using orv::test::settle;
using orv::ui::toQColor;

namespace {

// Name and code, each with its label.
class ClientsWindow : public TClsForm
{
public:
    // The source is only stored here and is used later in BindData. The window does not own it, so
    // it must outlive the window.
    ClientsWindow(QWidget *owner, orv::DataSource *source) : TClsForm(owner), m_source(source) {}
    TCmLabel *lblNome = nullptr;
    TCmSpockEdit *edtNome = nullptr;
    TCmLabel *lblCodigo = nullptr;
    TCmSpockFloat *edtCodigo = nullptr;

protected:
    void CreateLayout() override
    {
        SetClientSize(400, 150);
        lblNome = Add<TCmLabel>(this, QStringLiteral("lblNome"), QRect(20, 20, 60, 13));
        edtNome = Add<TCmSpockEdit>(this, QStringLiteral("edtNome"), QRect(20, 35, 200, 21));
        lblCodigo = Add<TCmLabel>(this, QStringLiteral("lblCodigo"), QRect(20, 70, 60, 13));
        edtCodigo = Add<TCmSpockFloat>(this, QStringLiteral("edtCodigo"), QRect(20, 85, 80, 21));
        lblNome->SetCaption(QStringLiteral("Nome"));
        lblCodigo->SetCaption(QStringLiteral("Código"));
        // The labels are linked before their edits get their fields, as in the layouts.
        lblNome->SetFocusControl(edtNome);
        lblCodigo->SetFocusControl(edtCodigo);
    }
    // The labels are already linked when the fields arrive, so a label has to cope with an edit
    // that has no field yet.
    void BindData() override
    {
        edtNome->SetDataSource(m_source);
        edtNome->SetDataField(QStringLiteral("NOME"));
        edtCodigo->SetDataSource(m_source);
        edtCodigo->SetDataField(QStringLiteral("CODIGO"));
        edtCodigo->SetDecimalPlaces(0);
    }

private:
    orv::DataSource *m_source;
};

class CmLabelTest : public ::testing::Test
{
protected:
    // Activation comes last and is asserted, since the focus tests mean nothing in a window that
    // cannot take the focus.
    void SetUp() override
    {
        window.reset(TClsForm::Create<ClientsWindow>(nullptr, &clients.source));
        // install hands back the presenter it replaces. It is kept so that TearDown can put it
        // back and later tests do not talk to this one.
        previous = orv::MessagePresenter::install(messages);
        ASSERT_TRUE(activate(window.get()));
    }
    void TearDown() override
    {
        orv::MessagePresenter::install(previous);
        window.reset();
    }

    // Clicks the label; while its locate pop-up is open, types the text and presses the keys.
    void locate(TCmLabel *label, const QString &text, QList<Qt::Key> keys)
    {
        // Set before the click, because the click does not return until the pop-up closes, and the
        // pop-up's own event loop is what runs this. The arguments are captured by value, so the
        // code stays valid even if no pop-up opens and the timer fires after locate has returned.
        QTimer::singleShot(0, [=, this] {
            auto *popup = label->findChild<orv::ui::LabelLocateWindow *>();
            if (!popup)
                return;
            seenCaption = popup->windowTitle();
            // The class name comes from the object itself, so it tells which kind of edit the
            // pop-up chose for the label.
            seenKind = popup->ValueEdit()->metaObject()->className();
            // The keys go to the widget inside the edit that takes the typing, not to the edit
            // around it.
            QWidget *edit = popup->ValueEdit()->Surface()->widget();
            QTest::keyClicks(edit, text);
            for (Qt::Key key : keys)
                QTest::keyClick(edit, key);
            // A pop-up still open after the keys is closed here, as Escape does.
            openAfterKeys = popup->isVisible();
            if (openAfterKeys)
                QTest::keyClick(edit, Qt::Key_Escape);
        });
        QTest::mouseClick(label, Qt::LeftButton);
    }

    // Declared before the window, so the data source is destroyed after the window bound to it.
    orv::test::ClientList clients;
    std::unique_ptr<ClientsWindow> window;
    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    std::shared_ptr<orv::MessagePresenter> previous;
    QString seenCaption;
    QString seenKind;
    bool openAfterKeys = false;
};

} // namespace

TEST_F(CmLabelTest, WhileItsEditHasTheFocusTheLabelWritesInRedOnAnUnchangedBackground)
{
    TCmLabel *label = window->lblNome;
    // The focus is put on the other edit first, so the normal colour and the background are read
    // while this label is not marked.
    window->edtCodigo->setFocus();
    const QColor background = label->palette().color(QPalette::Window);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), toQColor(clWindowText));
    window->edtNome->setFocus();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), toQColor(clRed));
    EXPECT_EQ(label->palette().color(QPalette::Window), background);
    window->edtCodigo->setFocus();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), toQColor(clWindowText));

    // The edit moves from (20, 35) by 10 each way, and the label goes from (20, 20) to (30, 30),
    // keeping its distance.
    window->edtNome->move(30, 45);
    EXPECT_EQ(label->pos(), QPoint(30, 30));
}

TEST_F(CmLabelTest, LinkingTheLabelToAnotherControlFreesTheFirstEdit)
{
    // The pair is now linked from both sides. Pointing the label at another control must also
    // clear the edit's side, or two controls would claim one label.
    window->edtNome->SetCmLabel(window->lblNome);
    window->lblNome->SetFocusControl(window->edtCodigo);
    EXPECT_EQ(window->edtNome->CmLabel(), nullptr);
    EXPECT_EQ(window->lblNome->FocusControl(), window->edtCodigo);
}

TEST_F(CmLabelTest, ALocateFindsTheFirstRecordThatBeginsWithTheValueWhateverItsCase)
{
    EXPECT_TRUE(window->lblNome->CanLocate());
    // Both "Silvana Modas" and "SILVA & Filhos" begin with "sil" when case is ignored. The first
    // of them in record order has to win.
    locate(window->lblNome, QStringLiteral("sil"), {Qt::Key_Return});
    EXPECT_EQ(seenCaption, QStringLiteral("Procurar por <Nome>"));
    EXPECT_EQ(seenKind, QStringLiteral("TCmSpockEdit"));
    EXPECT_EQ(clients.name(), QStringLiteral("Silvana Modas"));
    EXPECT_FALSE(openAfterKeys);
    EXPECT_TRUE(messages->requests().isEmpty());

    // A numeric edit asks in a numeric edit.
    locate(window->lblCodigo, QStringLiteral("4"), {Qt::Key_Return});
    EXPECT_EQ(seenKind, QStringLiteral("TCmSpockFloat"));
    EXPECT_EQ(clients.name(), QStringLiteral("SILVA & Filhos"));
}

TEST_F(CmLabelTest, AValueNotFoundIsSaidAndThePopUpStaysUntilEscape)
{
    // A failed search leaves the record where it was, on Ana, and gives one message. The pop-up
    // stays open for another try, and after the Escape no pop-up is left under the label.
    locate(window->lblNome, QStringLiteral("Xavier"), {Qt::Key_Return});
    ASSERT_EQ(messages->requests().size(), 1);
    EXPECT_EQ(messages->requests().at(0).text, QStringLiteral("Não encontrado"));
    EXPECT_TRUE(openAfterKeys);
    EXPECT_EQ(clients.name(), QStringLiteral("Ana"));
    EXPECT_EQ(window->lblNome->findChild<orv::ui::LabelLocateWindow *>(), nullptr);
}

TEST_F(CmLabelTest, AClickOnTheLabelOfAnEditedRecordOpensNoLocate)
{
    clients.table.edit();
    EXPECT_FALSE(window->lblNome->CanLocate());
    bool opened = false;
    // No pop-up is expected, so no nested loop runs this timer during the click. It fires in
    // settle below, while the captured variable is still in scope.
    QTimer::singleShot(0, [&] { opened = window->lblNome->findChild<orv::ui::LabelLocateWindow *>() != nullptr; });
    QTest::mouseClick(window->lblNome, Qt::LeftButton);
    settle();
    EXPECT_FALSE(opened);
    clients.table.cancel();

    // Locating switched off, or a label of no edit: no locate either.
    window->lblNome->SetLocateEnabled(false);
    EXPECT_FALSE(window->lblNome->CanLocate());
    TCmLabel alone(window.get());
    EXPECT_FALSE(alone.CanLocate());
}

TEST_F(CmLabelTest, ThePointerTurnsIntoAHandOverALabelThatLocatesOrZooms)
{
    // The event is sent directly, so the real pointer's place does not matter. It is sent again
    // after the switch because the cursor is worked out on entering.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(window->lblNome, &enter);
    EXPECT_EQ(window->lblNome->cursor().shape(), Qt::PointingHandCursor);
    window->lblNome->SetLocateEnabled(false);
    QCoreApplication::sendEvent(window->lblNome, &enter);
    EXPECT_EQ(window->lblNome->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CmLabelTest, LocatingAndZoomingExcludeEachOther)
{
    TCmLabel *label = window->lblNome;
    EXPECT_TRUE(label->LocateEnabled());
    // Each of the two setters switches the other feature off, so the last one enabled wins. The
    // test goes through both directions.
    label->ZoomOptions().SetEnabled(true);
    EXPECT_FALSE(label->LocateEnabled());
    label->SetLocateEnabled(true);
    EXPECT_FALSE(label->ZoomOptions().Enabled());
}

TEST_F(CmLabelTest, TheZoomWindowListsItsFieldsInRowsAndASecondClickClosesIt)
{
    TCmLabel *label = window->lblNome;
    label->ZoomOptions().SetDataSource(&clients.source);
    label->ZoomOptions().SetEnabled(true);
    // The order of adding gives the row number, counted from 0: CIDADE is row 1, hence pnlValue1
    // and pnlDescr1 below. The lower-case name is accepted as well.
    for (const char *field : {"codigo", "CIDADE", "UF"})
        label->ZoomItems().Add(QLatin1StringView(field));
    EXPECT_TRUE(label->CanZoom());
    QTest::mouseClick(label, Qt::LeftButton);
    QWidget *zoom = label->ZoomWindow();
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_EQ(zoom->windowTitle(), QStringLiteral("Nome"));
    const auto *value = zoom->findChild<TCmPanel *>(QStringLiteral("pnlValue1"));
    const auto *description = zoom->findChild<TCmPanel *>(QStringLiteral("pnlDescr1"));
    ASSERT_TRUE(value && description);
    // Display widths 10, 30 and 20: the widest times 12, and 2.
    EXPECT_EQ(value->width(), 362);
    // Row 1 starting at 21 and a height of 61 for three rows both fit 20 pixels a row after a
    // first pixel.
    EXPECT_EQ(value->y(), 21);
    EXPECT_EQ(value->x(), description->width() + 2);
    EXPECT_EQ(value->Caption(), QStringLiteral("Santos"));
    EXPECT_EQ(description->Caption(), QStringLiteral("CIDADE:"));
    EXPECT_EQ(description->Alignment(), taRightJustify);
    EXPECT_EQ(zoom->height(), 61);
    EXPECT_EQ(zoom->width(), 360 + description->width() + 5);
    EXPECT_EQ(zoom->pos(), label->mapToGlobal(QPoint(0, label->height())));
    // The open window stays bound to the data: moving to the next record changes the value without
    // another click.
    clients.table.next();
    EXPECT_EQ(value->Caption(), QStringLiteral("Campinas"));

    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(label->ZoomWindow(), nullptr);
    // Closed by the user, the window is gone too.
    QTest::mouseClick(label, Qt::LeftButton);
    ASSERT_NE(label->ZoomWindow(), nullptr);
    // Closing the window directly goes round the label, so pending events are run before checking
    // that the label has forgotten it and has no child widget left.
    label->ZoomWindow()->close();
    settle();
    EXPECT_EQ(label->ZoomWindow(), nullptr);
    EXPECT_EQ(label->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size(), 0);

    // A field that is not there: no window, no word.
    label->ZoomItems().Add(QStringLiteral("NENHUM"));
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(label->ZoomWindow(), nullptr);
}

TEST(CmLabelDataTest, ABoundLabelShowsItsFieldAndIgnoresCaptions)
{
    orv::test::ClientList clients;
    TCmLabel label;
    label.SetDataSource(&clients.source);
    label.SetDataField(QStringLiteral("cidade"));
    EXPECT_EQ(label.DataField(), QStringLiteral("CIDADE"));
    EXPECT_EQ(label.Caption(), QStringLiteral("Santos"));
    // The field owns the text while the label is bound, so this caption is dropped. Moving to the
    // last record does change the text.
    label.SetCaption(QStringLiteral("Outra"));
    EXPECT_EQ(label.Caption(), QStringLiteral("Santos"));
    clients.table.last();
    EXPECT_EQ(label.Caption(), QStringLiteral("Jundiaí"));
}
