// The courier choice window, and the conduit's windows where the host has none.

#include "conduit/HotSyncLogPresenters.h"
#include "conduit/SelPortador.h"
#include "tests/conduit/ConduitSandbox.h"

#include "components/pfg/HotSyncActionOptions.h"
#include "components/pfg/VodaComponent.h"

#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmListBox.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "tests/support/Screenshot.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The tests pick couriers by zero-based position, and the layout test expects exactly three rows,
// so a name added here changes that count.
const QStringList kCouriers = {"Administrador Sistema", "Carlos Nascimento", "Josiane Ribeiro"};

// Finds the open choice window by walking the application's top-level widgets, as ChooseInWindow
// hands its caller only the result. Gives null when no such window is visible, so callers check
// before using it.
TfrmSelPortador *shownChoice()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<TfrmSelPortador *>(w); f && f->isVisible())
            return f;
    return nullptr;
}

} // namespace

TEST(CourierChoiceWindow, LaidOutAsDescribed)
{
    // What Qt warns about while the window is made.
    static QStringList warnings;
    // The list is static because the handler below must be a lambda without captures to convert to
    // Qt's plain function pointer. It therefore outlives the test and is emptied for a repeated
    // run in the same process.
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtWarningMsg)
                warnings << text;
        });
    std::unique_ptr<TfrmSelPortador> form(TClsForm::Create<TfrmSelPortador>(nullptr));
    // Put back before the checks, so only warnings from creating the form are collected, not those
    // from showing it.
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, QStringList());
    form->SetCouriers(kCouriers);
    form->show();
    // Lets pending show and layout events run before sizes and positions are read.
    QApplication::processEvents();
    EXPECT_EQ(form->Caption(), QStringLiteral("Sincronização Protocolo Zaza - Powered by Orvsolutions"));
    EXPECT_EQ(form->size(), QSize(365, 218));
    EXPECT_EQ(form->lblPortador->Caption(), QStringLiteral("Esolha o Portador dessa atual sincronização"));
    EXPECT_TRUE(form->lblPortador->font().bold());
    EXPECT_EQ(form->lstPortador->font().family(), QStringLiteral("Arial Black"));
    // QFontInfo gives the size actually in use, so the two fonts compare equal whether they were
    // set in points or pixels.
    EXPECT_EQ(QFontInfo(form->lstPortador->font()).pixelSize(), QFontInfo(form->font()).pixelSize());
    EXPECT_EQ(form->lstPortador->ItemHeight(), 23);
    EXPECT_EQ(form->lstPortador->visualItemRect(form->lstPortador->item(1)).height(), 23);
    EXPECT_EQ(form->lstPortador->Count(), 3);
    // QRect's bottom is the last row inside it: with the list at y 40, the label may end at row 40
    // but not 41.
    EXPECT_LT(form->lblPortador->geometry().bottom(), form->lstPortador->y() + 1);   // the label above the list
    EXPECT_EQ(form->btnOk->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(form->btnCancelar->text(), QStringLiteral("&Cancelar"));
    EXPECT_TRUE(form->btnCancelar->Cancel());
    EXPECT_TRUE(form->btnOk->font().bold());
    // Both points are mapped to the form, so the comparison holds even if button and list have
    // different parents.
    EXPECT_GT(form->btnOk->mapTo(form.get(), QPoint(0, 0)).y(),
              form->lstPortador->mapTo(form.get(), QPoint(0, form->lstPortador->height())).y());   // below the list
    form->lstPortador->SetItemIndex(1);
    orv::test::saveScreenshot(form.get(), QStringLiteral("escolha-portador"));
}

TEST(CourierChoiceWindow, OkWantsALineCancelChoosesNone)
{
    auto messages = std::make_shared<orv::ScriptedMessagePresenter>();
    const auto old = orv::MessagePresenter::install(messages);
    // Queued beforehand because ChooseInWindow returns only once the window is closed; the timer
    // fires while it is waiting.
    QTimer::singleShot(0, [] {
        TfrmSelPortador *form = shownChoice();
        ASSERT_TRUE(form);
        form->btnOk->click();                  // nothing chosen yet: a message, and it stays
        EXPECT_TRUE(form->isVisible());
        form->lstPortador->SetItemIndex(2);
        form->btnOk->click();
    });
    EXPECT_EQ(TfrmSelPortador::ChooseInWindow(kCouriers), std::optional<int>(2));
    // One request in all: the second click on OK, with a line chosen, adds none. The assertion
    // also guards the indexing below.
    ASSERT_EQ(messages->requests().size(), 1);
    EXPECT_EQ(messages->requests()[0].text, QStringLiteral("Escolha um Portador"));
    EXPECT_EQ(messages->requests()[0].caption, QStringLiteral("Atenção!"));

    QTimer::singleShot(0, [] {
        TfrmSelPortador *form = shownChoice();
        ASSERT_TRUE(form);
        // A line is chosen first to show that Cancel discards it: the result is nullopt, not 0.
        form->lstPortador->SetItemIndex(0);
        form->btnCancelar->click();
    });
    EXPECT_EQ(TfrmSelPortador::ChooseInWindow(kCouriers), std::nullopt);

    QTimer::singleShot(0, [] {
        TfrmSelPortador *form = shownChoice();
        ASSERT_TRUE(form);
        form->close();                         // the close box
    });
    EXPECT_EQ(TfrmSelPortador::ChooseInWindow(kCouriers), std::nullopt);
    orv::MessagePresenter::install(old);
}

// Without a GUI application in the host, the windows become HotSync log lines.
TEST(WithoutWindows, MessagesAndChoicesGoToTheHotSyncLog)
{
    orv::test::ConduitSandbox sandbox;
    TpfgVodaComponent component;
    orv::voda::HotSyncLogMessagePresenter presenter;
    // The last argument, 1, counts from zero through Yes and No, hence IdNo.
    EXPECT_EQ(presenter.present({QStringLiteral("Uma falha\nna linha dois"), QStringLiteral("ATENÇÃO"),
                                 orv::MessageIcon::Warning, orv::MessageButtons::YesNo, 1}),
              orv::IdNo);   // the default button
    EXPECT_EQ(orv::voda::chooseCourierWithoutWindow({QStringLiteral("Carlos Nascimento")}), std::nullopt);
    TpfgHotSyncActionOptions options;
    EXPECT_FALSE(orv::voda::showHotSyncActionWithoutWindow(options));
    QFile log(sandbox.home() + QStringLiteral("/Carlos/HotSync.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The whole log is compared, in order: the caption, then one entry for each line of the
    // message, then one for each missing window, five in all. Skipping empty parts drops the piece
    // after a final newline.
    EXPECT_EQ(QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{"-1\tATENÇÃO", "-1\tUma falha", "-1\tna linha dois",
                           "-1\tSem janela para mostrar: Escolha o Portador; nenhum portador escolhido.",
                           "-1\tSem janela para mostrar: HotSync Action for "}));
}
