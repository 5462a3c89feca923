#include "tests/app/reports/dialogs/DialogsFixture.h"

#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmImage.h"
#include "CmLib/ui/controls/CmRadioGroup.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "app/reports/dialogs/MarcaDagua.h"
#include "app/reports/dialogs/SelProtocolosPortador.h"
#include "tests/support/OtherProgramsWrite.h"
#include "tests/support/QrDecoder.h"
#include "tests/support/TestDatabase.h"

#include <QtCore/QFile>
#include <QtGui/QImage>

namespace {

class MarcaDaguaTest : public DialogsTest
{
protected:
    MarcaDaguaTest() { transaction.setDefaultDatabase(db.module()->dbMain); }

    // A dark picture file, as a company would choose one that hides everything under it.
    QString darkPicture(const QString &name)
    {
        QImage picture(300, 150, QImage::Format_RGB32);
        picture.fill(QColor(40, 40, 40));
        const QString file = folder.filePath(name);
        EXPECT_TRUE(picture.save(file));
        return file;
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

// A picture that cannot be stored (its extension is wider than the column) is told to the
// user with nothing of it left pending: the write is undone first, so another program writes
// the company row while the message is up, and the company keeps the picture it had.
TEST_F(MarcaDaguaTest, AStoreThatFailsIsUndoneBeforeTheUserReadsWhy)
{
    QImage picture(300, 150, QImage::Format_RGB32);
    picture.fill(QColor(40, 40, 40));
    const QString file = folder.filePath("marca.bitmap");
    ASSERT_TRUE(picture.save(file, "BMP"));
    files->queueAnswer(file);
    auto dialog = pictureDialog();
    dialog->CmButton3->click();
    ASSERT_EQ(dialog->edtArquivo->Text(), file);
    bool otherWrote = false;
    messages->whileShown([&](const orv::MessageRequest &) {
        otherWrote = orv::test::anotherProgramWrites(db.databaseName(),
                                                     QStringLiteral("update DADOS_EMPRESA set BINARIO_EXT = BINARIO_EXT where ID = 1"));
    });
    dialog->CmButton2->click();   // "&Fechar": the picture is stored as the dialog closes
    ASSERT_EQ(messages->requests().size(), 1) << "the failure was not told";
    EXPECT_TRUE(messages->requests()[0].text.contains(QStringLiteral("truncation"))) << shown().join(u'\n').toStdString();
    EXPECT_TRUE(otherWrote) << "another program could not write while the failure was shown";
    EXPECT_FALSE(transaction.active());
    EXPECT_EQ(storedPicture(), QStringList{", 0"});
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
