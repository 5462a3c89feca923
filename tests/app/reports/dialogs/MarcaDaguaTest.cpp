#include "tests/app/reports/dialogs/DialogsFixture.h"

#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmImage.h"
#include "CmLib/ui/controls/CmRadioGroup.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "app/reports/dialogs/MarcaDagua.h"
#include "app/reports/dialogs/SelConfProtocolo.h"
#include "app/reports/dialogs/SelProtocolosPortador.h"
#include "tests/support/OtherProgramsWrite.h"
#include "tests/support/QrDecoder.h"
#include "tests/support/TestDatabase.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QImage>

#include <functional>

namespace {

class MarcaDaguaTest : public DialogsTest
{
protected:
    MarcaDaguaTest() { transaction.setDefaultDatabase(db.module()->dbMain); }

    // A dark picture file, as a company would choose one that hides everything under it; in
    // the format its extension names unless one is given.
    QString darkPicture(const QString &name, const char *format = nullptr)
    {
        QImage picture(300, 150, QImage::Format_RGB32);
        picture.fill(QColor(40, 40, 40));
        const QString file = folder.filePath(name);
        EXPECT_TRUE(picture.save(file, format));
        return file;
    }

    // The database refuses every write of the company row while refused is set, by a trigger
    // of the test's own raising an exception of its own.
    void refuseCompanyRow(bool refused)
    {
        if (!m_refusalInstalled) {
            db.exec({"create exception EMPRESA_BLOQUEADA 'Dados da empresa bloqueados para teste'",
                     "create table EMPRESA_RECUSA (ID integer)",
                     // A picture stored or cleared is refused; another write of the row goes.
                     "create trigger TG_EMPRESA_RECUSA for DADOS_EMPRESA before insert or update as "
                     "begin if (exists(select 1 from EMPRESA_RECUSA) and (inserting or new.BINARIO_EXT is distinct "
                     "from old.BINARIO_EXT or new.BINARIO is distinct from old.BINARIO)) then exception "
                     "EMPRESA_BLOQUEADA; end"});
            m_refusalInstalled = true;
        }
        db.exec({refused ? "insert into EMPRESA_RECUSA (ID) values (1)" : "delete from EMPRESA_RECUSA"});
    }

    std::unique_ptr<TfrmMarcaDagua> pictureDialog()
    {
        std::unique_ptr<TfrmMarcaDagua> dialog(TClsForm::Create<TfrmMarcaDagua>(nullptr));
        dialog->Transaction = &transaction;
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    }

    // "extension, bytes" of the company row's picture.
    QStringList storedPicture()
    {
        return db.texts("select coalesce(BINARIO_EXT, '') || ', ' || coalesce(octet_length(BINARIO), 0) "
                        "from DADOS_EMPRESA where ID = 1");
    }

    static qint64 sizeOf(const QString &file) { return QFile(file).size(); }

    TOrvIBTransaction transaction;

private:
    bool m_refusalInstalled = false;
};

TEST_F(MarcaDaguaTest, AChosenPictureIsShownAndStoredWhenTheDialogCloses)
{
    const QString file = darkPicture("marca.jpg");
    files->queueAnswer(file);
    auto dialog = pictureDialog();
    EXPECT_TRUE(dialog->imgMarca->Picture().isNull());
    EXPECT_EQ(dialog->imgMarca->size(), QSize(670, 320));
    dialog->CmButton3->click();   // "&Escolher..."
    ASSERT_EQ(files->requests().size(), 1);
    EXPECT_EQ(files->requests()[0].filter,
              "Arquivos de Imagens (*.jpeg;*.jpg;*.gif;*.bmp)|*.jpeg;*.jpg;*.gif;*.bmp");
    EXPECT_EQ(dialog->edtArquivo->Text(), file);
    EXPECT_EQ(dialog->imgMarca->Picture().size(), QSize(300, 150));
    EXPECT_EQ(storedPicture(), QStringList{", 0"});   // not before closing
    orv::test::saveScreenshot(dialog.get(), QStringLiteral("receipt-picture"));

    dialog->CmButton2->click();   // "&Fechar"
    EXPECT_EQ(storedPicture(), QStringList{QStringLiteral(".jpg, %1").arg(sizeOf(file))});
    EXPECT_FALSE(transaction.active());   // it was not active: committed for good

    // Opened again: the stored picture is shown, read on the transaction, which is ended.
    auto again = pictureDialog();
    EXPECT_EQ(again->imgMarca->Picture().size(), QSize(300, 150));
    EXPECT_TRUE(again->edtArquivo->Text().isEmpty());
    EXPECT_FALSE(transaction.active());
}

TEST_F(MarcaDaguaTest, AFileThatIsNoPictureIsRefusedAndNothingIsStored)
{
    const QString file = folder.filePath("falsa.jpg");
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("isto não é uma imagem");
    text.close();
    files->queueAnswer(file);
    auto dialog = pictureDialog();
    dialog->CmButton3->click();
    EXPECT_EQ(shown(), QStringList{"Escolher imagem: Arquivo de imagem inválido ou corrompido."});
    EXPECT_EQ(messages->requests()[0].icon, orv::MessageIcon::Error);
    EXPECT_TRUE(dialog->edtArquivo->Text().isEmpty());
    dialog->close();
    EXPECT_EQ(storedPicture(), QStringList{", 0"});

    // A cancelled choice changes nothing either.
    auto again = pictureDialog();
    again->CmButton3->click();
    EXPECT_TRUE(again->edtArquivo->Text().isEmpty());
}

TEST_F(MarcaDaguaTest, LimparLeavesTheCompanyWithoutPictureAlsoAfterAFileWasChosen)
{
    QFile old(darkPicture("antiga.bmp"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    db.setBackground(old.readAll(), ".bmp");
    files->queueAnswer(darkPicture("nova.jpg"));
    auto dialog = pictureDialog();
    EXPECT_FALSE(dialog->imgMarca->Picture().isNull());
    dialog->CmButton3->click();
    dialog->CmButton1->click();   // "&Limpar", which closes
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(storedPicture(), QStringList{", 0"});
}

// The picture is stored with its file's extension, dot included, in a column of five: a file
// whose extension does not fit is refused as it is chosen, in the user's words, and closing
// writes nothing of it; one that just fits is stored.
TEST_F(MarcaDaguaTest, APictureWhoseExtensionDoesNotFitIsRefusedAsItIsChosen)
{
    const QString tooLong = QStringLiteral(
        "A extensão do arquivo \"%1\" é longa demais: são aceitas extensões de até 4 caracteres depois do ponto, "
        "como \".jpeg\".");
    const struct {
        const char *name;
        bool fits;
    } cases[] = {
        {"marca.jpeg", true},
        {"marca.jpegj", false},
        {"picture.jpegjpegjpeg", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db.setBackground({}, {});
        const qsizetype boxes = messages->requests().size();
        const QString file = darkPicture(QString::fromLatin1(c.name), "JPEG");
        files->queueAnswer(file);
        auto dialog = pictureDialog();
        dialog->CmButton3->click();   // "&Escolher..."
        if (c.fits) {
            EXPECT_EQ(shown().mid(boxes), QStringList());
            EXPECT_EQ(dialog->edtArquivo->Text(), file);
        } else {
            EXPECT_EQ(shown().mid(boxes), QStringList{"Escolher imagem: " + tooLong.arg(QString::fromLatin1(c.name))});
            EXPECT_EQ(messages->requests().value(boxes).icon, orv::MessageIcon::Error);
            EXPECT_TRUE(dialog->edtArquivo->Text().isEmpty());
        }
        dialog->CmButton2->click();   // "&Fechar"
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(messages->requests().size(), boxes + (c.fits ? 0 : 1)) << shown().join(u'\n').toStdString();
        EXPECT_EQ(storedPicture(),
                  QStringList{c.fits ? QStringLiteral(".jpeg, %1").arg(sizeOf(file)) : QStringLiteral(", 0")});
    }
}

// A picture that cannot be stored (the database refuses the company row) is told to the user
// with nothing of it left pending: the write is undone first, so another program writes the
// company row while the message is up, and the company keeps the picture it had.
TEST_F(MarcaDaguaTest, AStoreThatFailsIsUndoneBeforeTheUserReadsWhy)
{
    refuseCompanyRow(true);
    files->queueAnswer(darkPicture("marca.jpg"));
    auto dialog = pictureDialog();
    dialog->CmButton3->click();
    ASSERT_FALSE(dialog->edtArquivo->Text().isEmpty());
    bool otherWrote = false;
    messages->whileShown([&](const orv::MessageRequest &) {
        otherWrote = orv::test::anotherProgramWrites(db.databaseName(),
                                                     QStringLiteral("update DADOS_EMPRESA set BINARIO_EXT = BINARIO_EXT where ID = 1"));
    });
    dialog->CmButton2->click();   // "&Fechar": the picture is stored as the dialog closes
    ASSERT_EQ(messages->requests().size(), 1) << "the failure was not told";
    EXPECT_TRUE(messages->requests()[0].text.contains(QStringLiteral("Dados da empresa bloqueados para teste")))
        << shown().join(u'\n').toStdString();
    EXPECT_TRUE(otherWrote) << "another program could not write while the failure was shown";
    EXPECT_FALSE(transaction.active());
    EXPECT_EQ(storedPicture(), QStringList{", 0"});
}

// Another program writing the company row (another station saving the company's data) as the
// dialog stores the picture: the user reads that the data is being written and to try again in
// a moment, none of the engine's words, with the dialog still open; closing again once the
// other program is done stores the picture.
TEST_F(MarcaDaguaTest, AStoreBesideAnotherProgramsWriteOfTheCompanyRowIsToldInTheUsersWords)
{
    // The main module's transactions, on which the receipt dialogs work: no wait.
    transaction.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    const QString file = darkPicture("marca.jpg");
    files->queueAnswer(file);
    auto dialog = pictureDialog();
    dialog->CmButton3->click();   // "&Escolher..."
    {
        orv::test::OtherProgramsWrite other(db.databaseName(),
                                            QStringLiteral("update DADOS_EMPRESA set BINARIO_EXT = BINARIO_EXT where ID = 1"));
        ASSERT_TRUE(other.held()) << other.failure().toStdString();
        dialog->CmButton2->click();   // "&Fechar": the picture is stored as the dialog closes
        ASSERT_EQ(messages->requests().size(), 1) << "the failure was not told";
        const QString told = messages->requests()[0].text;
        EXPECT_TRUE(told.startsWith(QStringLiteral("Estes dados estão sendo alterados neste momento por outra estação ou "
                                                   "por uma sincronização")))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("Tente novamente em instantes."))) << told.toStdString();
        for (const char *engine : {"deadlock", "update conflicts", "concurrent"})
            EXPECT_FALSE(told.contains(QLatin1String(engine))) << told.toStdString();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(other.running()) << "the store waited for the other program";
        EXPECT_TRUE(other.commit()) << other.failure().toStdString();
    }
    dialog->CmButton2->click();
    EXPECT_EQ(messages->requests().size(), 1) << shown().join(u'\n').toStdString();
    EXPECT_EQ(storedPicture(), QStringList{QStringLiteral(".jpg, %1").arg(sizeOf(file))});
}

// A store that fails as the dialog closes (the database refusing the company row, the file
// gone from where it was chosen) is told with the dialog still open on the file chosen; the
// company keeps the picture it had, and closing again once the cause is gone stores the file.
// Through the settings dialog, which opens the picture dialog modally and frees it after.
TEST_F(MarcaDaguaTest, AStoreThatFailsKeepsTheChosenFileForAnotherTry)
{
    QFile old(darkPicture("antiga.bmp"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = old.readAll();
    const QString file = darkPicture("nova.jpg");
    const QString away = file + QStringLiteral(".fora");
    const struct {
        const char *what;
        std::function<bool(bool)> cause;   // sets the cause up (true) or takes it away
        QString told;                      // in the message
    } cases[] = {
        {"the database refusing the company row",
         [&](bool on) {
             refuseCompanyRow(on);
             return true;
         },
         QStringLiteral("Dados da empresa bloqueados para teste")},
        {"the file moved away after it was chosen",
         [&](bool on) { return on ? QFile::rename(file, away) : QFile::rename(away, file); },
         "Não foi possível ler o arquivo \"" + file + u'"'},
    };
    auto settings = shownDialog<TfrmSelConfProtocolo>();
    settings->Transaction = &transaction;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db.setBackground(oldBytes, ".bmp");
        const QStringList before = storedPicture();
        const qsizetype boxes = messages->requests().size();
        files->queueAnswer(file);
        bool closedAgain = false;
        // The user, from the picture dialog's loop: chooses the file and closes, which fails;
        // then, on the loop's next turn, closes again once the cause is gone.
        QTimer::singleShot(0, settings.get(), [&] {
            const QPointer<TfrmMarcaDagua> picture = settings->findChild<TfrmMarcaDagua *>();
            ASSERT_TRUE(picture && picture->IsModal());
            picture->CmButton3->click();   // "&Escolher..."
            ASSERT_TRUE(c.cause(true));
            picture->CmButton2->click();   // "&Fechar"
            QTimer::singleShot(0, picture.data(), [&, picture] {
                EXPECT_TRUE(picture->isVisible());
                EXPECT_EQ(picture->edtArquivo->Text(), file);
                EXPECT_EQ(messages->requests().size(), boxes + 1) << "the failure was not told";
                EXPECT_TRUE(messages->requests().value(boxes).text.contains(c.told))
                    << shown().join(u'\n').toStdString();
                EXPECT_EQ(storedPicture(), before);
                EXPECT_FALSE(transaction.active());
                orv::test::saveScreenshot(picture.data(), QStringLiteral("receipt-picture-not-stored"));
                EXPECT_TRUE(c.cause(false));
                closedAgain = true;
                picture->CmButton2->click();
            });
        });
        settings->btnMarca->click();   // "&Marca d'agua...": back when the picture dialog has closed
        EXPECT_TRUE(closedAgain) << "the picture dialog went away with its failed store";
        EXPECT_EQ(messages->requests().size(), boxes + 1) << shown().join(u'\n').toStdString();
        EXPECT_EQ(storedPicture(), QStringList{QStringLiteral(".jpg, %1").arg(sizeOf(file))});
        if (!closedAgain)
            c.cause(false);
    }
}

TEST_F(MarcaDaguaTest, ReceiptsPrintOverTheStoredPictureWithTheirCodeStillReadable)
{
    files->queueAnswer(darkPicture("marca.jpg"));
    auto dialog = pictureDialog();
    dialog->CmButton3->click();
    dialog->close();
    auto courier = shownDialog<TfrmSelProtocolosPortador>();
    courier->ProtocolIds = {"5"};
    courier->rgSaida->SetItemIndex(1);
    courier->rgModoImpressao->SetItemIndex(0);
    const QString file = folder.filePath("recibo.pdf");
    {
        ScriptedPrinterChooser printer(file);
        courier->btnOK->click();
    }
    const orv::test::PdfProbe pdf(file);
    ASSERT_EQ(pdf.pageCount(), 1);
    const QImage page = pdf.render(1, 100);
    // Behind the item lines of both copies: the picture, centred in the item area.
    constexpr double dpmm = 100 / 25.4;
    const double itemAreaCentreX = 10.0 + 0.3 + 188.4 / 2, itemAreaCentreY = 10.3 + 28.8 + 80.4 / 2;
    EXPECT_LT(qGray(page.pixel(int(itemAreaCentreX * dpmm), int(itemAreaCentreY * dpmm))), 80);
    EXPECT_LT(qGray(page.pixel(int(itemAreaCentreX * dpmm), int((itemAreaCentreY + 135.6 + 2.5) * dpmm))), 80);
    const orv::test::DecodedQrCode code = orv::test::decodeQrCode(pdf.render(1, 150));
    ASSERT_TRUE(code.found);
    EXPECT_EQ(code.text, "000005-15");
}

} // namespace
