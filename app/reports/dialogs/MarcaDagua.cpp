/*
 * Shows the company's watermark picture and lets the user choose another or clear it. The text of
 * edtArquivo carries the state: a path is a choice waiting to be stored, an empty text means there
 * is nothing to store. Choosing only checks and displays the file; it is stored when the dialog
 * closes, in CloseQuery. Clearing acts on the database at once and empties the field, so that the
 * close that follows leaves the picture cleared.
 */
#include "app/reports/dialogs/MarcaDagua.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmImage.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/export/OpenDialogPresenter.h"
#include "CmLib/ui/report/ReportSelect.h"
#include "app/reports/CompanyPicture.h"

#include <QtGui/QImageReader>
#include <QtGui/QPixmap>

namespace {

// The part before the bar is what the user reads, the part after it holds the patterns; both list
// the same four endings.
const QString pictureFilter = QStringLiteral("Arquivos de Imagens (*.jpeg;*.jpg;*.gif;*.bmp)|*.jpeg;*.jpg;*.gif;*.bmp");
const QString chooseCaption = QStringLiteral("Escolher imagem");

orv::IBDatabase *mainDatabase()
{
    return ReportDataModule().dbMain;
}

} // namespace

TfrmMarcaDagua::TfrmMarcaDagua(QWidget *owner) : TClsHintForm(owner)
{
    setObjectName(QStringLiteral("frmMarcaDagua"));
}

TfrmMarcaDagua::~TfrmMarcaDagua() = default;

void TfrmMarcaDagua::CreateLayout()
{
    SetClientSize(690, 436);
    SetBorderIcons({biSystemMenu});
    TClsHintForm::CreateLayout();
    SetCaption(QStringLiteral("Marca D'agua"));
    lblArquivo = Add<TCmLabel>(this, QStringLiteral("lblArquivo"), QRect(10, 8, 560, 13));
    lblArquivo->SetCaption(QStringLiteral("Selecione uma imagem como marca d'agua ( Dimensão máxima 670px X 320px )"));
    edtArquivo = Add<TCmSpockEdit>(this, QStringLiteral("edtArquivo"), QRect(10, 24, 576, 21));
    CmButton3 = Add<TCmButton>(this, QStringLiteral("CmButton3"), QRect(594, 22, 86, 24));
    CmButton3->setText(QStringLiteral("&Escolher..."));
    pnlImagem = Add<TCmPanel>(this, QStringLiteral("pnlImagem"), QRect(8, 52, 674, 324));
    pnlImagem->SetBevelOuter(bvLowered);
    // Exactly the 670 by 320 named in the label above. The panel is 4 larger each way and the
    // image starts at 2, which leaves its lowered edge visible.
    imgMarca = Add<TCmImage>(pnlImagem, QStringLiteral("imgMarca"), QRect(2, 2, 670, 320));
    imgMarca->SetCenter(true);
    CmButton1 = Add<TCmButton>(this, QStringLiteral("CmButton1"), QRect(508, 386, 86, 24));
    CmButton1->setText(QStringLiteral("&Limpar"));
    CmButton2 = Add<TCmButton>(this, QStringLiteral("CmButton2"), QRect(596, 386, 86, 24));
    CmButton2->setText(QStringLiteral("&Fechar"));
    CmButton2->SetCancel(true);
}

void TfrmMarcaDagua::BindData()
{
    // A path gets in only through the file dialog, whose handler checks it; typed text would reach
    // the store step without that check.
    edtArquivo->SetReadOnly(true);
    lblArquivo->SetFocusControl(edtArquivo);
    connect(CmButton3, &QAbstractButton::clicked, this, [this] { CmButton3Click(); });
    connect(CmButton1, &QAbstractButton::clicked, this, [this] { CmButton1Click(); });
    connect(CmButton2, &QAbstractButton::clicked, this, [this] { CmButton2Click(); });
}

void TfrmMarcaDagua::DoShow()
{
    // Loaded before the base class's step, so the stored picture is already in place when that
    // runs.
    LoadPicture();
    TClsHintForm::DoShow();
}

bool TfrmMarcaDagua::CloseQuery()
{
    // The base class is asked first: if it refuses the close, nothing is stored.
    if (!TClsHintForm::CloseQuery())
        return false;
    // Stored before the window hides: one that fails leaves it open on the file chosen, so that
    // closing again tries again.
    try {
        SavePicture();
    } catch (const std::exception &error) {
        // The error is shown here and answered with a refusal to close; it does not travel on to
        // the caller of CloseQuery.
        orv::ui::Application::HandleException(this, error);
        return false;
    }
    return true;
}

void TfrmMarcaDagua::showPicture(const QImage &picture)
{
    // A null image becomes a null pixmap, which empties the display; ClearPicture relies on this.
    imgMarca->SetPicture(QPixmap::fromImage(picture));
}

void TfrmMarcaDagua::LoadPicture()
{
    showPicture(ReadCompanyPicture(mainDatabase(), Transaction));
}

void TfrmMarcaDagua::SavePicture()
{
    StoreCompanyPicture(mainDatabase(), Transaction, edtArquivo->Text());
}

void TfrmMarcaDagua::ClearPicture()
{
    // The database comes first. If this throws, the field and the picture on show stay as they
    // were.
    ClearCompanyPicture(mainDatabase(), Transaction);
    // Forgotten, so that closing does not store it again.
    edtArquivo->SetText(QString());
    showPicture(QImage());
}

void TfrmMarcaDagua::CmButton3Click()
{
    const std::optional<QString> chosen =
        orv::OpenDialogPresenter::current()->present({pictureFilter, chooseCaption});
    // Cancelling the dialog keeps an earlier choice and its picture.
    if (!chosen)
        return;
    // Entered before the checks, so the path is visible while a message is on screen; refuseChoice
    // takes it out again.
    edtArquivo->SetText(*chosen);
    QImageReader reader(*chosen);
    // The format is found from the file's bytes, so an image with the wrong one of the accepted
    // endings can still be read.
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        refuseChoice(QStringLiteral("Arquivo de imagem inválido ou corrompido."));
        return;
    }
    // Told now, not when closing stores it.
    if (const QString refusal = CompanyPictureRefusal(*chosen); !refusal.isEmpty()) {
        refuseChoice(refusal);
        return;
    }
    // Reached only after both checks, so a refused file never replaces the picture on show.
    showPicture(picture);
}

void TfrmMarcaDagua::refuseChoice(const QString &why)
{
    orv::MessageRequest request;
    request.caption = chooseCaption;
    request.text = why;
    request.icon = orv::MessageIcon::Error;
    orv::showMessage(request);
    // Emptied after the message, so that closing the dialog does not try to store the refused
    // file.
    edtArquivo->SetText(QString());
}

void TfrmMarcaDagua::CmButton1Click()
{
    // If clearing throws, close() is not reached and the dialog stays open.
    ClearPicture();
    close();
}

void TfrmMarcaDagua::CmButton2Click()
{
    // No saving here: CloseQuery does it for every way of closing that asks it.
    close();
}
