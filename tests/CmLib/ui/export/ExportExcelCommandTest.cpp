/*
 * Runs the export command without a user: scripted presenters stand in for the save dialog and the
 * message boxes, and keep what they were asked. The command asks for a name, completes its
 * extension, asks again if that file exists, and only then calls the export it was given. Answers
 * therefore have to be queued before the command runs. The tests look at the path the export
 * received, the questions put to the user and the command's result.
 */
#include "CmLib/ui/export/ExportExcelCommand.h"

#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/export/SaveDialogPresenter.h"
#include "platform/rtl/Exception.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TemporaryFolder.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

class ExportExcelCommand : public ::testing::Test
{
protected:
    // install hands back the presenter it replaces; both are kept so that TearDown can restore
    // them.
    void SetUp() override
    {
        previousDialog = orv::SaveDialogPresenter::install(dialog);
        previousMessages = orv::MessagePresenter::install(messages);
    }

    // The installed presenters outlast the fixture, so without this a later test would get this
    // one's script.
    void TearDown() override
    {
        orv::SaveDialogPresenter::install(previousDialog);
        orv::MessagePresenter::install(previousMessages);
    }

    // Runs the command with an export that writes a marker, and answers what it exported to.
    QString run(const QString &chosen)
    {
        // Has to come first, because the dialog is asked inside the command.
        dialog->queueAnswer(chosen);
        // Stays empty if the command never calls the export, which is how a refused overwrite is
        // recognised.
        QString exported;
        orv::runExportExcelCommand([&](const QString &fileName) {
            exported = fileName;
            QFile file(fileName);
            file.open(QIODevice::WriteOnly);
            file.write("nova");
        });
        return exported;
    }

    orv::test::TemporaryFolder folder;
    std::shared_ptr<orv::ScriptedSaveDialogPresenter> dialog = std::make_shared<orv::ScriptedSaveDialogPresenter>();
    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    std::shared_ptr<orv::SaveDialogPresenter> previousDialog;
    std::shared_ptr<orv::MessagePresenter> previousMessages;
};

// An extension is added, not swapped, so "lista.txt" becomes "lista.txt.xls". Upper case XLS
// counts as already there, and the dot in "pasta.v2" belongs to the folder, not to the file name.
TEST_F(ExportExcelCommand, TheChosenNameEndsInXls)
{
    const struct {
        const char *chosen;
        const char *saved;
    } cases[] = {
        {"lista", "lista.xls"},
        {"lista.xls", "lista.xls"},
        {"lista.XLS", "lista.XLS"},
        {"lista.txt", "lista.txt.xls"},
        {"pasta.v2/lista", "pasta.v2/lista.xls"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(orv::excelFileName(QString::fromLatin1(c.chosen)), QString::fromLatin1(c.saved)) << c.chosen;
    // The same rule seen through the whole command: the export gets the completed name. No such
    // file exists yet, so no question may appear.
    EXPECT_EQ(run(folder.filePath(QStringLiteral("lista"))), folder.filePath(QStringLiteral("lista.xls")));
    ASSERT_EQ(dialog->requests().size(), 1);
    EXPECT_EQ(dialog->requests().first().filter, QStringLiteral("*.xls"));
    EXPECT_TRUE(messages->requests().isEmpty());
}

TEST_F(ExportExcelCommand, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    const QString path = folder.filePath(QStringLiteral("lista.xls"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antiga");
    // Closed here so that the file is written and free before the command replaces it.
    old.close();

    // With No, the export must not be called at all; the question still has to name the full path.
    messages->queueAnswer(orv::IdNo);
    EXPECT_TRUE(run(path).isEmpty());
    ASSERT_EQ(messages->requests().size(), 1);
    const orv::MessageRequest question = messages->requests().first();
    EXPECT_EQ(question.text, path + QStringLiteral(" já existe.\nDeseja substituí-lo?"));
    EXPECT_EQ(question.caption, QStringLiteral("Confirmar Salvar como"));
    EXPECT_EQ(question.icon, orv::MessageIcon::Warning);
    EXPECT_EQ(question.buttons, orv::MessageButtons::YesNo);
    // No is the default, so a careless Enter keeps the old file.
    EXPECT_EQ(question.defaultAnswer(), orv::IdNo);

    // The same path again, now with Yes: the export runs, and its marker takes the place of
    // "antiga".
    messages->queueAnswer(orv::IdYes);
    EXPECT_EQ(run(path), path);
    QFile now(path);
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_EQ(now.readAll(), QByteArray("nova"));
}

TEST_F(ExportExcelCommand, ACancelledDialogExportsNothing)
{
    // An empty optional plays the user cancelling. The command then answers false without calling
    // the export or showing a message.
    dialog->queueAnswer(std::nullopt);
    bool exported = false;
    EXPECT_FALSE(orv::runExportExcelCommand([&](const QString &) { exported = true; }));
    EXPECT_FALSE(exported);
    EXPECT_TRUE(messages->requests().isEmpty());
}

// The exception must not leave the command: its text goes unchanged into an error box, and the
// result is false, the same as for a cancelled dialog.
TEST_F(ExportExcelCommand, AFailedExportIsReported)
{
    dialog->queueAnswer(folder.filePath(QStringLiteral("lista.xls")));
    EXPECT_FALSE(orv::runExportExcelCommand([](const QString &) {
        throw orv::Exception(QStringLiteral("A planilha comporta no máximo 65.535 registros; há 70.000 para exportar."));
    }));
    ASSERT_EQ(messages->requests().size(), 1);
    EXPECT_EQ(messages->requests().first().text, QStringLiteral("A planilha comporta no máximo 65.535 registros; há 70.000 para exportar."));
    EXPECT_EQ(messages->requests().first().icon, orv::MessageIcon::Error);
}

} // namespace
