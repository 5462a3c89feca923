/*
 * Runs the updater's real windows against a test HTTP server and reads back what they show: widget
 * states, painted pixels, text taken from a PDF, and the lines of a message box. The fixture puts
 * two old programs in a sandbox folder and names the server in ORV_UPDATE_SERVER, which has to be
 * set before a form makes its check. Tests then show the form, wait for the check to end and click
 * its button, with the updater's signals marking the end of each step. The last test starts the
 * Auto program itself as a separate process and judges it by its exit code and the files it
 * leaves.
 */
#include "auto/AtualizaArquivos.h"
#include "auto/DownloadGrid.h"
#include "auto/MainForm.h"
#include "auto/Updater.h"
#include "tests/auto/AutoTestSupport.h"

#include "CmLib/core/data/CmMemoryData.h"
#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmMemo.h"
#include "CmLib/ui/dialogs/QMessageBoxPresenter.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "platform/fileversion/FileVersion.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/PdfProbe.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtGui/QTextLayout>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

using orv::test::HttpResponse;

namespace {

// With ORV_SCREENSHOT_DIR set, each window is also saved there as a picture to look at.
void screenshot(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    // mkpath also succeeds when the folder is already there. If it cannot be made, no picture is
    // saved and the test goes on.
    if (!folder.isEmpty() && QDir().mkpath(folder))
        window->grab().save(folder + u'/' + name + u".png");
}

class WindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(autotest::copyProgram(autotest::servedProgram(u"1.0.0.1"_qs, u"Zaza"_qs), sandbox.path(u"Zaza"_qs)));
        ASSERT_TRUE(autotest::copyProgram(autotest::servedProgram(u"1.0.0.1"_qs, u"Zelk"_qs), sandbox.path(u"Zelk"_qs)));
        qputenv("ORV_UPDATE_SERVER", server.address().toUtf8());
    }
    // The variable belongs to the whole test process; left set, it would send later tests to a
    // server that no longer exists.
    void TearDown() override { qunsetenv("ORV_UPDATE_SERVER"); }

    // Takes the entries as ready XML. The outer tags differ from those used in the updater's own
    // tests, so the reading depends on the inner ones, such as nome and versao.
    void serveList(const QByteArray &programs)
    {
        server.setResponse("/autoupdate/autoupdate.xml",
                           {200, "<lista>" + programs + "</lista>", {}, HttpResponse::Delivery::Whole});
    }

    // Shows the window, as the program does, and waits for its check.
    void showAndCheck(TFormMain &form)
    {
        bool ended = false;
        // Connected before the form is shown, since the showing is what sets off the check.
        QObject::connect(&form.updater(), &Updater::checkEnded, [&] { ended = true; });
        form.show();
        ASSERT_TRUE(autotest::runUntil([&] { return ended; }));
    }

    // Downloads what the list offers and waits for the pass to end.
    static void download(TFormMain &form)
    {
        bool ended = false;
        QObject::connect(&form.updater(), &Updater::passEnded, [&] { ended = true; });
        // Clicks the real button, so the link between the button and the updater is tested too.
        form.btnUpdate->click();
        ASSERT_TRUE(autotest::runUntil([&] { return ended; }, 20000));
    }

    autotest::Sandbox sandbox;
    orv::test::HttpTestServer server;
};

// What the grid's panels say, read back as a person reads a printed page: the grid drawn
// into a PDF.
QString gridText(DownloadGrid &grid)
{
    // The folder and the PDF in it are deleted on return, after the text has been read.
    const QTemporaryDir dir;
    const QString file = dir.filePath(u"grid.pdf"_qs);
    {
        // The inner block ends the painter first and then the writer, in reverse order of
        // declaration. The file is complete once both are gone, and it must be before it is read
        // below.
        QPdfWriter pdf(file);
        QPainter painter(&pdf);
        // Makes a widget pixel 1/96 inch on the page. At the writer's default of 1200 dots per
        // inch the factor is 12.5; unscaled, the grid would come out tiny.
        painter.scale(pdf.resolution() / 96.0, pdf.resolution() / 96.0);
        grid.viewport()->render(&painter);
    }
    return orv::test::PdfProbe(file).text();
}

// How many of a panel's rows, from one to another, are dark in each of its columns.
QList<int> darkRowsPerColumn(const QImage &picture, const QRect &panel, int fromRow, int toRow)
{
    // The rows count from the panel's top and include both ends, so a column that is dark all the
    // way gives toRow - fromRow + 1. Dark means a grey value below 96 out of 255, which leaves out
    // the light ground and faint edges of letters.
    QList<int> dark(panel.width(), 0);
    for (int x = 0; x < panel.width(); ++x)
        for (int y = fromRow; y <= toRow; ++y)
            dark[x] += qGray(picture.pixel(panel.left() + x, panel.top() + y)) < 96 ? 1 : 0;
    return dark;
}

// The real message box a failure shows, read while it is open, then closed.
struct ShownBox
{
    QString text;
    QStringList lines;   // as the box's label lays them out
};

// Has to be called before the step that opens the box, because the box blocks its caller until it
// is closed. The timer fires inside the box's own event loop and tries again every 50 ms until a
// message box is active. The result is written through a reference, so shown must live until then;
// the name is copied, as the caller's may be a temporary.
void readNextMessageBox(ShownBox &shown, const QString &screenshotName)
{
    QTimer::singleShot(50, [&shown, screenshotName] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            readNextMessageBox(shown, screenshotName);
            return;
        }
        // Qt's own object name for the label that holds a message box's text.
        const auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_qs);
        shown.text = label->text();
        for (const QString &paragraph : label->text().split(u'\n')) {
            // A label that does not wrap shows each paragraph as a single line, however long.
            if (!label->wordWrap()) {
                shown.lines << paragraph;
                continue;
            }
            // The label does not tell where it broke its lines, so the same text is laid out again
            // with its font, its width and wrapping at words.
            QTextLayout layout(paragraph, label->font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // The width has to be set before the line's start and length are read, as it
                // decides how much text fits. Trimming drops the blank at which the line was
                // broken.
                line.setLineWidth(label->contentsRect().width());
                shown.lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
            }
            layout.endLayout();
        }
        screenshot(box, screenshotName);
        // Closes the box, which lets the check that opened it go on; without this the test would
        // hang.
        box->accept();
    });
}

} // namespace

TEST_F(WindowsTest, ListWindowOffersTheNewerProgramsOrSaysAllIsUpToDate)
{
    serveList("<p><nome>Protocolo Digital</nome><versao>1.0.0.2</versao><executavel>Zaza.exe</executavel>"
              "<url1>http://x/z.gz</url1></p>"
              "<p><nome>Servidor web</nome><versao>1.0.0.2</versao><executavel>Zelk.exe</executavel>"
              "<url1>http://x/w.gz</url1></p>");
    TFormMain form(sandbox.folder(), {});
    EXPECT_EQ(form.windowTitle(), u"Sistema de Atualização Automática");
    // Before any check there is nothing to download, and the button just closes.
    EXPECT_EQ(form.btnUpdate->text(), u"Fechar");
    showAndCheck(form);

    EXPECT_TRUE(form.grdDownload->isVisible());
    EXPECT_TRUE(form.lblLista->isVisible());
    EXPECT_FALSE(form.mmoAtualizado->isVisible());
    EXPECT_EQ(form.btnUpdate->text(), u"Download agora");
    EXPECT_FALSE(form.BtnChecar->isEnabled());
    EXPECT_EQ(form.DOWNLOAD->recordCount(), 2);
    EXPECT_EQ(form.minimumSize(), form.maximumSize());   // not resizable
    // The updater hands out its entries as read-only, so the cast sets a progress without a
    // download. It gives the picture below a partly filled bar.
    const_cast<TProgramInfo &>(*form.updater().programs()[1]).Progress = 64;
    form.grdDownload->repaintRow(1);
    screenshot(&form, u"auto-lista"_qs);

    // The document still has its outer tag, so this is a valid list with nothing in it: up to
    // date, not a failed check.
    serveList("");
    // A new form, since the first still has a list on screen and would not check again.
    TFormMain upToDate(sandbox.folder(), {});
    showAndCheck(upToDate);
    EXPECT_FALSE(upToDate.grdDownload->isVisible());
    EXPECT_TRUE(upToDate.mmoAtualizado->isVisible());
    EXPECT_EQ(upToDate.mmoAtualizado->toPlainText(), u"Seu sistema está atualizado.");
    EXPECT_EQ(upToDate.btnUpdate->text(), u"Fechar");
    screenshot(&upToDate, u"auto-atualizado"_qs);
}

TEST_F(WindowsTest, AFailedCheckSaysItFailedAndNothingOfBeingUpToDate)
{
    // The real box, to see how it lays out the server's address.
    const auto messages = orv::MessagePresenter::install(std::make_shared<orv::QMessageBoxPresenter>());
    // For the unreachable server the reply is left empty, as nobody asks for it. The empty list
    // has a text of its own that does not give the server's address, so the check of the address
    // is skipped there.
    const struct
    {
        const char *what;
        HttpResponse reply;
        bool reachable;
        bool namesServer;   // the box names the server it asked
    } cases[] = {
        {"no server", {}, false, true},
        {"404", {404, "não há", {}, HttpResponse::Delivery::Whole}, true, true},
        {"empty list", {200, "", {}, HttpResponse::Delivery::Whole}, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        server.setResponse("/autoupdate/autoupdate.xml", c.reply);
        // Nothing listens on port 1.
        const QString address = c.reachable ? server.address() : u"http://127.0.0.1:1"_qs;
        // Replaces the address from SetUp. It is set before the form is built, so that the form's
        // check goes to this one.
        qputenv("ORV_UPDATE_SERVER", address.toUtf8());
        TFormMain form(sandbox.folder(), {});
        ShownBox box;
        // Armed ahead of the check, because the box opens while showAndCheck is still waiting.
        readNextMessageBox(box, u"auto-falhou-caixa-"_qs + QString::fromLatin1(c.what).replace(u' ', u'-'));
        showAndCheck(form);
        EXPECT_TRUE(form.mmoAtualizado->isVisible());
        EXPECT_EQ(form.mmoAtualizado->toPlainText(), u"Não foi possível verificar se há atualizações.");
        EXPECT_TRUE(form.BtnChecar->isEnabled());
        // A line of its own: never broken after "http://".
        if (c.namesServer) {
            // The address has to be one whole line of the box: broken in two by the wrapping,
            // neither part would equal it.
            EXPECT_TRUE(box.lines.contains(address)) << box.lines.join(u" | "_qs).toStdString();
        }
        if (!c.reachable)
            screenshot(&form, u"auto-falhou"_qs);
    }
    // Puts back the presenter that the first install returned, so that later messages are recorded
    // again and do not open a box that nobody closes.
    orv::MessagePresenter::install(messages);
}

TEST_F(WindowsTest, APanelNamesTheProgramAndItsVersionAndAFailedDownloadLooksUnfinished)
{
    serveList("<p><nome>Protocolo Digital</nome><versao>1.0.0.2</versao><executavel>Zaza.exe</executavel><url1>"
              + server.address().toUtf8() + "/zaza.gz</url1></p>");
    // The server answers with a page of its own, all of it: the transfer "completes".
    server.setResponse("/zaza.gz", {404, QByteArray(4000, 'x'), {}, HttpResponse::Delivery::Whole});
    TFormMain form(sandbox.folder(), {});
    showAndCheck(form);
    // A picture of the panel before the download, to be compared pixel by pixel with the one after
    // the failure.
    const QImage offered = form.grdDownload->viewport()->grab().toImage();
    const QString before = gridText(*form.grdDownload);
    EXPECT_TRUE(before.contains(u"Protocolo Digital")) << before.toStdString();
    EXPECT_TRUE(before.contains(u"Executável: Zaza.exe")) << before.toStdString();
    EXPECT_TRUE(before.contains(u"Version: 1.0.0.2")) << before.toStdString();

    download(form);
    ASSERT_EQ(sandbox.messages->requests().size(), 1);
    EXPECT_TRUE(sandbox.messages->requests()[0].text.contains(u"404")) << sandbox.messages->requests()[0].text.toStdString();
    // The page's text keeps no narrow blank: "0 %" reads "0%".
    const QString after = gridText(*form.grdDownload).remove(u' ');
    EXPECT_TRUE(after.endsWith(u"1.0.0.20%")) << after.toStdString();
    EXPECT_FALSE(after.contains(u"100%")) << after.toStdString();
    // The panel as it was before the download: an empty bar.
    EXPECT_EQ(form.grdDownload->viewport()->grab().toImage(), offered);
    EXPECT_EQ(form.btnUpdate->text(), u"Download agora");
    screenshot(&form, u"auto-download-falhou"_qs);
}

TEST_F(WindowsTest, TheFullPercentageStandsApartFromTheBar)
{
    serveList("<p><nome>Protocolo Digital</nome><versao>1.0.0.2</versao><executavel>Zaza.exe</executavel>"
              "<url1>http://x/z.gz</url1></p>"
              "<p><nome>Servidor web</nome><versao>1.0.0.2</versao><executavel>Zelk.exe</executavel>"
              "<url1>http://x/w.gz</url1></p>");
    TFormMain form(sandbox.folder(), {});
    showAndCheck(form);
    // The second panel: not selected, dark text on a light ground.
    const_cast<TProgramInfo &>(*form.updater().programs()[1]).Progress = 100;
    // The value was changed behind the grid's back, so the row has to be painted again before the
    // picture is taken.
    form.grdDownload->repaintRow(1);
    const QImage picture = form.grdDownload->viewport()->grab().toImage();
    const QRect panel(0, DownloadGrid::PanelHeight, DownloadGrid::PanelWidth, DownloadGrid::PanelHeight);
    // Rows 15 to 48 of the panel, clear of the frame's top and bottom lines: the frame's right
    // side is dark all the way down, the percentage's glyphs a part of it.
    constexpr int fromRow = 15, toRow = 48;
    const QList<int> dark = darkRowsPerColumn(picture, panel, fromRow, toRow);
    // From row 15 to 48 are 34 rows, so the last column with a count of 34 is the frame's right
    // side. Letters do not fill a column from top to bottom. With no such column the index is -1
    // and the ASSERT below stops the test.
    const int frameRight = int(dark.lastIndexOf(toRow - fromRow + 1));
    ASSERT_GT(frameRight, 0);
    // Goes right from the frame to the first column with a dark pixel, then in from the panel's
    // edge to the last one. If nothing is drawn there, the first search ends at the panel's width
    // and the difference is -1, which fails the check for more than 15.
    int percentLeft = frameRight + 1;
    while (percentLeft < panel.width() && dark[percentLeft] == 0)
        ++percentLeft;
    int percentRight = panel.width() - 1;
    while (percentRight > percentLeft && dark[percentRight] == 0)
        --percentRight;
    EXPECT_GT(percentRight - percentLeft, 15);   // "100 %", not a stray pixel
    // Counts the blank columns in between: with the frame at 200 and the text at 204, columns 201
    // to 203 are blank, which makes 3 and is just enough.
    EXPECT_GE(percentLeft - frameRight - 1, 3) << "frame ends at " << frameRight << ", percentage starts at " << percentLeft;
    EXPECT_LT(percentRight, panel.width() - 2);   // nor does it reach the panel's border
    screenshot(form.grdDownload, u"auto-cem-por-cento"_qs);
}

TEST_F(WindowsTest, LogWindowClosesWithOkOnlyOnceThePassEnded)
{
    QWidget owner;
    // The QPointer turns null when the window is deleted, so the test can see it being freed
    // without touching a dead object.
    QPointer<TfrmAtualizaArquivos> log = new TfrmAtualizaArquivos(&owner);
    EXPECT_EQ(log->windowTitle(), u"Atualizando arquivos");
    EXPECT_EQ(log->size(), QSize(800, 216));
    log->show();
    log->addLine(u"[OK]<- Atualização realizada com sucesso do executável /opt/zaza/Zaza."_qs, true);
    log->addLine(u"[ERRO]<- Não foi possível atualizar /opt/zaza/serv_zelk."_qs, false);
    // ASSERT, because item(0) is used in the next line.
    ASSERT_EQ(log->ListBox->count(), 2);
    EXPECT_EQ(log->ListBox->visualItemRect(log->ListBox->item(0)).height(), 18);
    EXPECT_EQ(log->imgHint.size(), QSize(16, 16));
    EXPECT_EQ(log->imgError.size(), QSize(17, 17));
    screenshot(log, u"auto-log"_qs);

    // The first click comes before setFinished and must do nothing; the same click afterwards
    // closes the window.
    log->btnOk->click();
    EXPECT_TRUE(log && log->isVisible());   // the pass goes on
    log->setFinished();
    log->btnOk->click();
    // The window is freed through the event loop and not within the click, so events have to run
    // before the pointer is looked at.
    autotest::runUntil([&] { return log.isNull(); }, 1000);
    EXPECT_TRUE(log.isNull());   // closing frees it
}

TEST_F(WindowsTest, SilentRunOfTheProgramItself)
{
    // The program from its own folder, as the desktop program leaves it there.
    ASSERT_TRUE(autotest::copyProgram(QStringLiteral(ORV_TEST_BIN_DIR "/Auto"), sandbox.path(u"Auto"_qs)));
    serveList("<p><nome>Protocolo Digital</nome><versao>1.0.0.2</versao><executavel>Zaza.exe</executavel><url1>"
              + server.address().toUtf8() + "/zaza.gz</url1></p>");
    server.setResponse("/zaza.gz", {200, autotest::gzip(autotest::readFile(autotest::servedProgram(u"1.0.0.2"_qs, u"Zaza"_qs))),
                                    {}, HttpResponse::Delivery::Whole});
    const QString started = sandbox.stateFolder() + u"/started.txt";

    QProcess autoRun;
    // Starts from this process's environment, which carries the server address that SetUp stored
    // there. The output variable is added for the child alone, so nothing has to be unset
    // afterwards.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Qt's offscreen platform lets the program show its windows without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("AUTO_STARTED_OUT"), started);
    autoRun.setProcessEnvironment(env);
    autoRun.start(sandbox.path(u"Auto"_qs), {u"Zaza"_qs});
    ASSERT_TRUE(autoRun.waitForStarted());
    // Waits with runUntil and not with waitForFinished, so that events are still handled in this
    // process, where the test server lives.
    ASSERT_TRUE(autotest::runUntil([&] { return autoRun.state() == QProcess::NotRunning; }, 20000));
    EXPECT_EQ(autoRun.exitCode(), 0) << autoRun.readAllStandardError().toStdString();

    const auto version = orv::FileVersion::read(sandbox.path(u"Zaza"_qs));
    ASSERT_TRUE(version);
    EXPECT_EQ(version->toString(), u"1.0.0.2");
    // The started program is a process of its own and may write its file after Auto has ended. Its
    // closing newline tells that the path is complete.
    EXPECT_TRUE(autotest::runUntil([&] { return autotest::readFile(started).endsWith('\n'); }));
    EXPECT_EQ(autotest::readFile(started).trimmed(), sandbox.path(u"Zaza"_qs).toLocal8Bit());
}
