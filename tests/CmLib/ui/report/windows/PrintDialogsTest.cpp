#include "CmLib/core/framework/DialogFolder.h"
#include "CmLib/ui/export/OpenDialogPresenter.h"
#include "CmLib/ui/export/SaveDialogPresenter.h"
#include "CmLib/ui/report/PrinterChooser.h"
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

// The save, open and print dialogs open in the documents folder, then in the folder the user
// last chose a file in; never in the folder the program was started from.
TEST_F(FileDialogsTest, TheyOpenInTheDocumentsThenInTheLastFolderChosen)
{
    const QString documents = home.filePath(QStringLiteral("Documents"));
    const QString reports = home.filePath(QStringLiteral("Relatorios"));
    const auto print = [] {
        QPrinter printer(QPrinter::HighResolution);
        return orv::report::printerChooser().choose(printer);
    };
    const auto save = [] {
        orv::SaveDialogRequest request;
        request.filter = QStringLiteral("Texto (*.txt)");
        request.title = QStringLiteral("Salvar");
        return orv::QFileDialogPresenter().present(request).has_value();
    };
    const auto open = [] {
        return orv::QFileOpenDialogPresenter().present({QStringLiteral("Texto|*.txt"), QStringLiteral("Abrir")}).has_value();
    };
    struct Step
    {
        const char *dialog;
        std::function<bool()> show;
        QString chosen;
    };
    const Step steps[] = {
        {"print", print, {}},
        {"save", save, QDir(reports).filePath(QStringLiteral("clientes.txt"))},
        {"open", open, {}},
        {"print", print, {}},
        {"save", save, {}},
    };
    for (const Step &step : steps) {
        answerNextDialog(step.chosen);
        EXPECT_EQ(step.show(), !step.chosen.isEmpty()) << step.dialog;
    }
    EXPECT_EQ(opened, (QStringList{documents, documents, reports, reports, reports}));
}

} // namespace
