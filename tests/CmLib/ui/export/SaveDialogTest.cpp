/*
 * Checks the save dialog component against scripted presenters for the file choice and the
 * overwrite question. Execute passes title, button label and filters to the presenter, completes
 * the chosen name with an extension, asks before replacing a file and then keeps name and filter
 * for the caller. Answers are queued before each call, since Execute asks while it runs. Several
 * tests call it more than once on the same object, so its state carries over from one run to the
 * next.
 */
#include "CmLib/ui/export/SaveDialog.h"

#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/export/SaveDialogPresenter.h"
#include "tests/support/TemporaryFolder.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

class SaveDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The presenters are shared by the whole program; the replaced ones are kept for TearDown
        // to put back.
        previousDialog = orv::SaveDialogPresenter::install(presenter);
        previousMessages = orv::MessagePresenter::install(messages);
        dialog.SetTitle(QStringLiteral("Save SQL Monitor Log"));
        dialog.SetAcceptLabel(QStringLiteral("Save"));
        // Given as a mask, not a bare extension; "log" still has to become "log.txt" when this
        // default applies.
        dialog.SetDefaultExt(QStringLiteral("*.txt"));
        // Pairs of label and mask separated by bars. Filters are counted from one, so 3 is the
        // Excel one.
        dialog.SetFilter(QStringLiteral("Plain Text File (*.txt)|*.txt|Rich Text File (*.rtf)|*.rtf|"
                                        "Excel File (*.xls)|*.xls|All Files (*.*)|*.*"));
        dialog.SetOverwritePrompt(true);
    }

    void TearDown() override
    {
        orv::SaveDialogPresenter::install(previousDialog);
        orv::MessagePresenter::install(previousMessages);
    }

    orv::test::TemporaryFolder folder;
    orv::SaveDialog dialog;
    std::shared_ptr<orv::ScriptedSaveDialogPresenter> presenter = std::make_shared<orv::ScriptedSaveDialogPresenter>();
    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    std::shared_ptr<orv::SaveDialogPresenter> previousDialog;
    std::shared_ptr<orv::MessagePresenter> previousMessages;
};

TEST_F(SaveDialog, AsksWithTheLayoutsFiltersAndKeepsTheChosenOne)
{
    dialog.SetFilterIndex(2);
    // The second argument is the filter the user ends on: the dialog opens on 2 and is left on 3.
    presenter->queueAnswer(folder.filePath(QStringLiteral("log.xls")), 3);
    ASSERT_TRUE(dialog.Execute());
    ASSERT_EQ(presenter->requests().size(), 1);
    const orv::SaveDialogRequest &request = presenter->requests().first();
    // The presenter gets only the labels, joined by two semicolons; the separate masks are dropped
    // because each label already shows its own in brackets.
    EXPECT_EQ(request.filter, QStringLiteral("Plain Text File (*.txt);;Rich Text File (*.rtf);;Excel File (*.xls);;"
                                             "All Files (*.*)"));
    EXPECT_EQ(request.filterIndex, 2);
    EXPECT_EQ(request.title, QStringLiteral("Save SQL Monitor Log"));
    EXPECT_EQ(request.acceptLabel, QStringLiteral("Save"));
    EXPECT_EQ(dialog.FilterIndex(), 3);
    EXPECT_EQ(dialog.FileName(), folder.filePath(QStringLiteral("log.xls")));

    // A cancelled run answers false and must not disturb the filter kept from the run before.
    presenter->queueAnswer(std::nullopt);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FilterIndex(), 3);
}

// The extension comes from the filter chosen in the dialog, so "log" with filter 2 is saved as
// "log.rtf". A typed extension wins even when it does not match the filter.
TEST_F(SaveDialog, ANameWithoutExtensionTakesTheFiltersOrTheDefaultOne)
{
    const struct {
        const char *chosen;
        int filter;
        const char *saved;
    } cases[] = {
        {"log", 1, "log.txt"},
        {"log", 2, "log.rtf"},
        {"log", 3, "log.xls"},
        {"log", 4, "log.txt"},      // "*.*" gives none: the default
        {"log.sql", 2, "log.sql"},  // an extension of the user's own stays
    };
    for (const auto &c : cases) {
        presenter->queueAnswer(folder.filePath(QString::fromLatin1(c.chosen)), c.filter);
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.FileName(), folder.filePath(QString::fromLatin1(c.saved))) << c.chosen << " " << c.filter;
    }
}

TEST_F(SaveDialog, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    const QString path = folder.filePath(QStringLiteral("log.txt"));
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // An empty file is enough, since only its existence leads to the question.
    existing.close();

    messages->queueAnswer(orv::IdNo);
    presenter->queueAnswer(path, 1);
    EXPECT_FALSE(dialog.Execute());
    // After a refusal the chosen path is not kept, so a caller that reads the name cannot
    // overwrite the file by mistake.
    EXPECT_TRUE(dialog.FileName().isEmpty());
    ASSERT_EQ(messages->requests().size(), 1);
    EXPECT_EQ(messages->requests().first().text, path + QStringLiteral(" já existe.\nDeseja substituí-lo?"));

    messages->queueAnswer(orv::IdYes);
    presenter->queueAnswer(path, 1);
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), path);

    // Without the question a dialog does not ask.
    dialog.SetOverwritePrompt(false);
    presenter->queueAnswer(path, 1);
    EXPECT_TRUE(dialog.Execute());
    // Still the two questions from the runs above; the third run replaced nothing in the list and
    // added nothing to it.
    EXPECT_EQ(messages->requests().size(), 2);
}

} // namespace
