/*
 * Lays out and wires a settings window that holds its values in its own controls and stores none
 * of them. The owner puts the copies and the margin into the check box and the edit before showing
 * it, and reads them back from there. CreateLayout makes the controls, and BindData then joins the
 * margin's edit, button and panel and connects the clicks. The picture button opens a second modal
 * dialog, which does its own reading and writing on the transaction passed on.
 */
#include "app/reports/dialogs/SelConfProtocolo.h"

#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/controls/CmGroupBox.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/controls/CmSpeedButton.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/edits/CmSpockList.h"
#include "app/reports/dialogs/MarcaDagua.h"

#include <memory>

namespace {

// The margins offered, in pixels: "0 - Pixel", "10 - Pixels", ... "100 - Pixels".
QStringList marginItems()
{
    QStringList items;
    // The upper bound is included, so steps of 10 from 0 to 100 give eleven items.
    for (int pixels = 0; pixels <= 100; pixels += 10)
        items << QStringLiteral("%1 - %2").arg(pixels).arg(pixels == 0 ? QStringLiteral("Pixel") : QStringLiteral("Pixels"));
    return items;
}

} // namespace

TfrmSelConfProtocolo::TfrmSelConfProtocolo(QWidget *owner) : TClsCustomDialog(owner)
{
    setObjectName(QStringLiteral("frmSelConfProtocolo"));
}

TfrmSelConfProtocolo::~TfrmSelConfProtocolo() = default;

void TfrmSelConfProtocolo::CreateLayout()
{
    TClsCustomDialog::CreateLayout();
    SetCaption(QStringLiteral("Configuração Protocolo"));
    SetClientSize(298, 206);
    gbVias = Add<TCmGroupBox>(pnArea, QStringLiteral("gbVias"), QRect(8, 4, 282, 44));
    gbVias->setTitle(QStringLiteral(" Vias protocolo"));
    chbViaUnica = Add<TCmCheckBox>(gbVias, QStringLiteral("chbViaUnica"), QRect(12, 18, 250, 17));
    chbViaUnica->setText(QStringLiteral("Emitir protocolo via única"));
    gbMargens = Add<TCmGroupBox>(pnArea, QStringLiteral("gbMargens"), QRect(8, 52, 282, 52));
    gbMargens->setTitle(QStringLiteral(" Margens "));
    lblMargemTopo = Add<TCmLabel>(gbMargens, QStringLiteral("lblMargemTopo"), QRect(12, 24, 44, 13));
    lblMargemTopo->SetCaption(QStringLiteral("Superior"));
    btnMargemTopo = Add<TCmSpeedButton>(gbMargens, QStringLiteral("btnMargemTopo"), QRect(60, 20, 21, 21));
    edtMargemTopo = Add<TCmSpockEdit>(gbMargens, QStringLiteral("edtMargemTopo"), QRect(83, 20, 41, 21));
    pnlMargemTopo = Add<TCmPanel>(gbMargens, QStringLiteral("pnlMargemTopo"), QRect(128, 20, 90, 21));
    gbAparencia = Add<TCmGroupBox>(pnArea, QStringLiteral("gbAparencia"), QRect(8, 108, 282, 50));
    gbAparencia->setTitle(QStringLiteral(" Aparência protocolo "));
    btnMarca = Add<TCmButton>(gbAparencia, QStringLiteral("btnMarca"), QRect(12, 18, 120, 24));
    btnMarca->setText(QStringLiteral("&Marca d'agua..."));
    // There is nothing to confirm: a changed value counts as soon as it is in its control, so one
    // closing button is enough.
    btnOK->hide();
    btnCancel->setText(QStringLiteral("&Fechar"));
    // As the one button left, it takes the cancel role and the default role together.
    btnCancel->SetCancel(true);
    btnCancel->SetDefault(true);
}

void TfrmSelConfProtocolo::BindData()
{
    lblMargemTopo->SetFocusControl(edtMargemTopo);
    edtMargemTopo->SetEditKind(ekList);
    edtMargemTopo->SpockList()->SetItems(marginItems());
    // Has to be the same text that marginItems puts between the number and the word, as in "10 -
    // Pixels".
    edtMargemTopo->SpockList()->SetSeparator(QStringLiteral(" - "));
    edtMargemTopo->SpockList()->SetHeight(120);
    edtMargemTopo->SetCmSpeedButton(btnMargemTopo);
    edtMargemTopo->SetCmPanel(pnlMargemTopo);
    btnMargemTopo->SetFocusControl(edtMargemTopo);
    btnMargemTopo->SetCmIcon(bcBlack);
    btnMargemTopo->SetFlat(true);
    pnlMargemTopo->SetFocusControl(edtMargemTopo);
    pnlMargemTopo->SetBevelOuter(bvLowered);
    pnlMargemTopo->SetAlignment(taLeftJustify);
    connect(btnMarca, &QAbstractButton::clicked, this, [this] { btnMarcaClick(); });
    connect(btnCancel, &QAbstractButton::clicked, this, [this] { btnCancelClick(); });
}

void TfrmSelConfProtocolo::btnMarcaClick()
{
    // A new picture dialog is made for each click and freed when the method ends, so nothing of an
    // earlier choice stays in it.
    std::unique_ptr<TfrmMarcaDagua> picture(TClsForm::Create<TfrmMarcaDagua>(this));
    // Handed over before ShowModal, since the picture is read while the dialog opens. The pointer
    // is taken at the click, so the owner has to have set it by then.
    picture->Transaction = Transaction;
    picture->ShowModal();
}

void TfrmSelConfProtocolo::btnCancelClick()
{
    // The control values outlive the closing; the owner still reads them for printing and storing.
    close();
}
