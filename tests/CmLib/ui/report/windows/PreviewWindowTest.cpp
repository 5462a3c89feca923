/*
 * Drives the preview window and its presenter as a user would, with clicks, keys and a modal
 * close, and reads back labels, page images and saved files. The graphic tests share a report of
 * three pages; the last but one uses a text document instead. The fixture installs scripted save
 * and message presenters, so an answer has to be queued before saveAs() is called, and the
 * requests they received can be checked afterwards. Saved files go to a temporary folder of the
 * test.
 */
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/export/SaveDialogPresenter.h"
#include "CmLib/ui/report/BandCanvas.h"
#include "CmLib/ui/report/BandedReport.h"
#include "CmLib/ui/report/TextDocument.h"
#include "CmLib/ui/report/windows/PreviewWindowPresenter.h"
#include "CmLib/ui/report/windows/ReportPreviewWindow.h"
#include "platform/rtl/Windows1252.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RichTextReader.h"
#include "tests/support/SpreadsheetReader.h"
#include "tests/support/TemporaryFolder.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace orv::report;

// Three pages, each with a title, a client whose name holds the CSV separator, and a
// text with accents.
PreparedReport threePages()
{
    // The callback given to prepare() stores the row index in page, and the layout reads it to
    // number the title: index 0 becomes "Página 1". Both lambdas refer to the local variable,
    // which works because the report is prepared before this function returns.
    BandedReport report;
    report.title = QStringLiteral("Clientes");
    int page = 0;
    // Two bands of 250 mm do not fit on a sheet, so each of the three rows gets a page of its own.
    report.detail.height = 250;
    report.detail.layout = [&page](BandCanvas &canvas) {
        canvas.text(QRectF(0, 0, 60, 6), QStringLiteral("Página %1").arg(page + 1), arial(12, true));
        canvas.text(QRectF(0, 10, 60, 5), QStringLiteral("Horizonte, Ltda"), arial(10));
        canvas.text(QRectF(80, 10, 60, 5), QStringLiteral("Ação fiscal"), arial(10));
    };
    return report.prepare(3, [&page](int i) { page = i; });
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing export fails the comparison in the
    // test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// How much of a picture is not white.
int inkOf(const QImage &picture)
{
    // Every second pixel is looked at in both directions, about a quarter of the picture: 50 by 50
    // points for 100 by 100 pixels. The result tells whether something was drawn, not how many
    // pixels are dark.
    int ink = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            ink += picture.pixel(x, y) != qRgb(255, 255, 255);
    return ink;
}

class PreviewWindowTest : public testing::Test
{
protected:
    PreviewWindowTest()
    {
        orv::MessagePresenter::install(messages);
        orv::SaveDialogPresenter::install(saves);
    }
    ~PreviewWindowTest() override
    {
        // The registrations are undone so that a later test does not meet the answers and requests
        // of this one.
        orv::SaveDialogPresenter::install(nullptr);
        orv::MessagePresenter::install(nullptr);
    }

    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    std::shared_ptr<orv::ScriptedSaveDialogPresenter> saves = std::make_shared<orv::ScriptedSaveDialogPresenter>();
    orv::test::TemporaryFolder folder;
};

TEST_F(PreviewWindowTest, PagesTurnByButtonsAndKeysAndFitTheZoomChosen)
{
    const PreparedReport report = threePages();
    ReportPreviewWindow window(report);
    window.resize(800, 600);
    window.show();
    // The zoom checks below compare the page with the room in the window, so they need a window
    // that is really on the screen with its final size.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.pageLabel(), "Página 1 de 3");
    EXPECT_FALSE(window.btnAnterior->isEnabled());
    EXPECT_GT(inkOf(window.pageImage()), 100);

    window.btnProxima->click();
    EXPECT_EQ(window.pageLabel(), "Página 2 de 3");
    window.btnUltima->click();
    EXPECT_EQ(window.pageLabel(), "Página 3 de 3");
    EXPECT_FALSE(window.btnProxima->isEnabled());
    window.btnProxima->click();   // disabled: nothing
    // The index counts from 0 and the label from 1, so index 2 is "Página 3 de 3".
    EXPECT_EQ(window.pageIndex(), 2);
    QTest::keyClick(&window, Qt::Key_PageUp);
    EXPECT_EQ(window.pageLabel(), "Página 2 de 3");
    QTest::keyClick(&window, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(window.pageLabel(), "Página 1 de 3");

    // The whole page fits the window; the page width fills it; 100 % is the page's size on
    // the screen (210 mm at the screen's resolution).
    const QSize room = window.findChild<QScrollArea *>()->maximumViewportSize();
    EXPECT_LE(window.pageImage().height(), room.height());
    // The whole page is the zoom the window opens with. In a room 500 pixels high the picture must
    // be over 450 and at most 500 pixels high, so it is neither cut off nor needlessly small.
    EXPECT_GT(window.pageImage().height(), room.height() * 9 / 10);
    window.btnLarguraPagina->click();
    EXPECT_TRUE(window.btnLarguraPagina->isChecked());
    EXPECT_FALSE(window.btnPaginaInteira->isChecked());
    EXPECT_GT(window.pageImage().width(), room.width() * 8 / 10);
    EXPECT_LE(window.pageImage().width(), room.width());
    window.btnTamanhoReal->click();
    // Millimetres divided by 25.4 are inches, and inches times dots per inch are pixels: at 96
    // dots per inch 210 mm gives about 794. Two pixels are left for rounding.
    EXPECT_NEAR(window.pageImage().width(), 210 / 25.4 * window.logicalDpiY(), 2);
}

TEST_F(PreviewWindowTest, EachExportFilterWritesAFileOtherProgramsRead)
{
    const PreparedReport report = threePages();
    ReportPreviewWindow window(report);

    struct Case
    {
        int filter;
        const char *name;
    };
    // The same name is used four times, and only the extension added by the filter keeps the files
    // apart: 1 gives txt, 2 csv, 3 xls and 4 rtf, in the order of the filter text checked below.
    for (const Case &c : {Case{1, "clientes"}, Case{2, "clientes"}, Case{3, "clientes"}, Case{4, "clientes"}}) {
        // A name without extension takes the filter's.
        saves->queueAnswer(folder.filePath(QString::fromLatin1(c.name)), c.filter);
        ASSERT_TRUE(window.saveAs()) << c.filter;
    }
    const QString text = orv::fromWindows1252(fileBytes(folder.filePath("clientes.txt")));
    EXPECT_EQ(text.count("Horizonte, Ltda"), 3);
    EXPECT_TRUE(text.contains("Ação fiscal\r\n"));
    // The form feed stands between pages and not after the last, so three pages have two.
    EXPECT_EQ(text.count('\f'), 2);

    const QString csv = orv::fromWindows1252(fileBytes(folder.filePath("clientes.csv")));
    EXPECT_TRUE(csv.startsWith("Página 1\r\n\"Horizonte, Ltda\",Ação fiscal\r\n")) << csv.toStdString();

    const orv::test::Spreadsheet sheet = orv::test::readSpreadsheet(folder.filePath("clientes.xls"));
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    // Each page gives two rows, the title and then the client beside its text, so three pages make
    // 6. The page breaks add no empty row.
    ASSERT_EQ(sheet.rows.size(), 6);
    EXPECT_EQ(sheet.rows[1], (QStringList{"Horizonte, Ltda", "Ação fiscal"}));

    const orv::test::RichText rich = orv::test::readRichText(folder.filePath("clientes.rtf"));
    ASSERT_TRUE(rich.error.isEmpty()) << rich.error.toStdString();
    // Only the part after the accented letter is looked for, so the check does not depend on how
    // the reader writes the accent in its HTML.
    EXPECT_TRUE(rich.html.contains("gina 3")) << rich.html.toStdString();
    EXPECT_TRUE(rich.html.contains("fiscal"));

    EXPECT_EQ(saves->requests().size(), 4);
    EXPECT_EQ(saves->requests()[0].filter,
              "Texto (*.txt);;CSV - separado por vírgulas (*.csv);;Planilha do Excel (*.xls);;Rich Text (*.rtf)");
    // A save that works says nothing.
    EXPECT_TRUE(messages->requests().isEmpty());
}

TEST_F(PreviewWindowTest, ACancelledOrFailedSaveLeavesNoFile)
{
    const PreparedReport report = threePages();
    ReportPreviewWindow window(report);
    // An answer without a value plays the user cancelling the save dialog.
    saves->queueAnswer(std::nullopt);
    EXPECT_FALSE(window.saveAs());

    // The folder in this path is never created, so the file cannot be opened for writing.
    const QString nowhere = folder.filePath("sem-pasta/clientes.txt");
    saves->queueAnswer(nowhere, 1);
    EXPECT_FALSE(window.saveAs());
    EXPECT_FALSE(QFile::exists(nowhere));
    // This is the only message so far, which also shows that the cancelled save before it stayed
    // silent.
    ASSERT_EQ(messages->requests().size(), 1);
    EXPECT_TRUE(messages->requests()[0].text.startsWith("Não foi possível gravar o arquivo \"" + nowhere + "\""));
    EXPECT_EQ(messages->requests()[0].icon, orv::MessageIcon::Error);

    // An existing file is replaced only when the user says so (No is the default).
    QFile existing(folder.filePath("antigo.txt"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("antigo");
    existing.close();
    saves->queueAnswer(existing.fileName(), 1);
    EXPECT_FALSE(window.saveAs());
    // The old content shows that the file was not emptied before the question was answered.
    EXPECT_EQ(fileBytes(existing.fileName()), "antigo");
}

TEST_F(PreviewWindowTest, ATextReportShowsItsPagesAndSavesThemAsText)
{
    TextDocument document;
    document.title = QStringLiteral("Listagem");
    // The sizes are rows and columns. Two pages are needed to see the separator, a line of 20
    // dashes for pages 20 columns wide.
    TextPage first(2, 20), second(1, 20);
    first.put(0, 0, 20, QStringLiteral("PROTOCOLO No: 5"));
    first.put(1, 2, 10, QStringLiteral("Ação"));
    second.put(0, 0, 20, QStringLiteral("FIM"));
    document.pages = {first, second};

    ReportPreviewWindow window(document);
    EXPECT_EQ(window.text(), "PROTOCOLO No: 5\n  Ação\n--------------------\nFIM");
    EXPECT_EQ(window.btnProxima, nullptr);   // no pages to turn
    saves->queueAnswer(folder.filePath("listagem"), 1);
    ASSERT_TRUE(window.saveAs());
    // The file holds the text of the window with three differences: lines end in CR and LF, the
    // accents are single Windows-1252 bytes, and the last line is ended too. The dashes stay, and
    // no form feed takes their place.
    EXPECT_EQ(fileBytes(folder.filePath("listagem.txt")),
              QByteArray("PROTOCOLO No: 5\r\n  A\xE7\xE3o\r\n--------------------\r\nFIM\r\n"));
}

TEST_F(PreviewWindowTest, ThePresenterShowsTheWindowMaximizedUntilItIsClosed)
{
    const PreparedReport report = threePages();
    PreviewWindowPresenter presenter;
    QString shown;
    bool maximized = false;
    // showGraphic() returns only when its window is closed, so the look at the window must be
    // scheduled before the call. The timer then fires inside the modal loop, notes the state and
    // closes the window; without that click the test would hang.
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<ReportPreviewWindow *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        shown = window->pageLabel();
        maximized = window->isMaximized();
        window->btnFechar->click();
    });
    presenter.showGraphic(report);
    EXPECT_EQ(shown, "Página 1 de 3");
    EXPECT_TRUE(maximized);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
