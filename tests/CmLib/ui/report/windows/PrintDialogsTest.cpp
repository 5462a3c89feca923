#include "CmLib/core/framework/DialogFolder.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/export/OpenDialogPresenter.h"
#include "CmLib/ui/export/SaveDialogPresenter.h"
#include "CmLib/ui/report/PrinterChooser.h"
#include "CmLib/ui/report/TextDocument.h"
#include "CmLib/ui/report/windows/ReportPreviewWindow.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TemporaryFolder.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A user with a documents folder, in a program started from a folder of its own.
class FileDialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_home = qgetenv("HOME");
        m_started = QDir::currentPath();
        qputenv("HOME", home.path().toLocal8Bit());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Relatorios")));
        ASSERT_TRUE(QDir::setCurrent(startedIn.path()));
        // A folder chosen earlier and removed since is no place to open in.
        const orv::test::TemporaryFolder gone;
        orv::rememberDialogFolder(gone.filePath(QStringLiteral("antigo.txt")));
    }

    void TearDown() override
    {
        qputenv("HOME", m_home);
        QDir::setCurrent(m_started);
    }

    // Answers the next modal dialog: notes the folder it opens in (a print dialog: the folder
    // of the file it offers) and chooses `file` (an empty name cancels). The file name is typed
    // into the dialog's name field whatever has the focus (selectFile leaves a focused field
    // alone), and a dialog still up after its answer is answered again.
    void answerNextDialog(const QString &file, bool noted = false)
    {
        QTimer::singleShot(10, qApp, [this, file, noted] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
                if (!noted)
                    opened << files->directory().absolutePath();
                if (file.isEmpty()) {
                    files->reject();
                } else {
                    auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                    ASSERT_TRUE(name) << "the file dialog has no name field";
                    name->setText(file);
                    static_cast<QDialog *>(files)->accept();   // the file dialog's own, protected there
                }
                if (files->isVisible())
                    answerNextDialog(file, true);
            } else if (auto *print = qobject_cast<QPrintDialog *>(dialog)) {
                opened << QFileInfo(print->printer()->outputFileName()).absolutePath();
                print->reject();
            } else {
                answerNextDialog(file);
            }
        });
    }

    orv::test::TemporaryFolder home;
    orv::test::TemporaryFolder startedIn;
    QStringList opened;

private:
    QByteArray m_home;
    QString m_started;
};

// The save, open and print dialogs open in the documents folder, then in the folder where the
// user last saved a file, opened one or printed to one; never in the folder the program was
// started from, nor in one where a save failed (a full disk).
TEST_F(FileDialogsTest, TheyOpenInTheDocumentsThenInTheLastFolderThatWorked)
{
    const QString documents = home.filePath(QStringLiteral("Documents"));
    const QString reports = home.filePath(QStringLiteral("Relatorios"));
    const QString full = home.filePath(QStringLiteral("Cheio"));
    ASSERT_TRUE(QDir().mkpath(full));
    auto messages = std::make_shared<orv::ScriptedMessagePresenter>();
    const auto previousMessages = orv::MessagePresenter::install(messages);
    orv::report::TextDocument document;
    orv::report::TextPage page(1, 10);
    page.put(0, 0, 10, QStringLiteral("RELATÓRIO"));
    document.pages = {page};
    orv::report::ReportPreviewWindow preview(document);

    const auto print = [] {
        QPrinter printer(QPrinter::HighResolution);
        return orv::report::printerChooser().choose(printer);
    };
    const auto save = [&] { return preview.saveAs(); };
    const auto saveOnAFullDisk = [&] {
        const orv::test::FileSizeLimit noRoom(0);
        return preview.saveAs();
    };
    const auto open = [] {
        return orv::QFileOpenDialogPresenter().present({QStringLiteral("Texto|*.txt"), QStringLiteral("Abrir")}).has_value();
    };
    struct Step
    {
        const char *dialog;
        std::function<bool()> show;
        QString chosen;
        bool done;
    };
    const Step steps[] = {
        {"print", print, {}, false},
        {"save", save, QDir(reports).filePath(QStringLiteral("clientes.txt")), true},
        {"open", open, {}, false},
        {"save on a full disk", saveOnAFullDisk, QDir(full).filePath(QStringLiteral("clientes.txt")), false},
        {"print", print, {}, false},
        {"save", save, {}, false},
    };
    for (const Step &step : steps) {
        answerNextDialog(step.chosen);
        EXPECT_EQ(step.show(), step.done) << step.dialog;
    }
    orv::MessagePresenter::install(previousMessages);
    EXPECT_EQ(opened, (QStringList{documents, documents, reports, reports, reports, reports}));
    ASSERT_EQ(messages->requests().size(), 1);   // the failed save said why
    EXPECT_TRUE(messages->requests()[0].text.contains(QStringLiteral("Não há espaço suficiente no disco.")))
        << messages->requests()[0].text.toStdString();
}

} // namespace
