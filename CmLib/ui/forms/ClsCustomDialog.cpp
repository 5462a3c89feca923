/*
 * Lays out the shared OK/Cancel frame at a design size of 498 by 257 and gives each panel an
 * alignment, so that the buttons keep to the bottom right and the area takes the rest.
 */
#include "CmLib/ui/forms/ClsCustomDialog.h"

#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/controls/CmBevel.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmPanel.h"

using namespace orv::ui;

TClsCustomDialog::TClsCustomDialog(QWidget *owner) : TClsHintForm(owner)
{
}

TClsCustomDialog::~TClsCustomDialog() = default;

void TClsCustomDialog::CreateLayout()
{
    SetClientSize(498, 257);
    SetBorderIcons({biSystemMenu});
    // The separator moved below is not made here: the base layout has to run first.
    TClsHintForm::CreateLayout();
    // Bottom up: the status bar (16), the buttons' panel (26), the separator (2), the area.
    bvlSepBottom->setGeometry(0, 213, 498, 2);
    pnlBottom = Add<TCmPanel>(this, QStringLiteral("pnlBottom"), QRect(0, 215, 498, 26));
    pnlBottom->SetBevelOuter(bvNone);
    // The font is changed on a copy and set back, since font() gives no way to alter the panel's
    // own.
    QFont bold = pnlBottom->font();
    bold.setBold(true);
    pnlBottom->setFont(bold);
    setTag(pnlBottom, 1);
    ControlAlign::setAlign(pnlBottom, alBottom);
    // 326 + 172 = 498 puts the panel flush right, and two buttons of 86 fill its 172.
    pnlButtons = Add<TCmPanel>(pnlBottom, QStringLiteral("pnlButtons"), QRect(326, 0, 172, 26));
    pnlButtons->SetBevelOuter(bvNone);
    ControlAlign::setAlign(pnlButtons, alRight);
    btnOK = Add<TCmButton>(pnlButtons, QStringLiteral("btnOK"), QRect(0, 1, 86, 24));
    btnOK->setText(QStringLiteral("&OK"));
    btnOK->SetFlat(true);
    setShowHint(btnOK, true);
    btnCancel = Add<TCmButton>(pnlButtons, QStringLiteral("btnCancel"), QRect(86, 1, 86, 24));
    btnCancel->setText(QStringLiteral("&Cancelar"));
    btnCancel->SetFlat(true);
    setShowHint(btnCancel, true);
    pnArea = Add<TCmPanel>(this, QStringLiteral("pnArea"), QRect(0, 0, 498, 213));
    pnArea->SetBevelOuter(bvLowered);
    ControlAlign::setAlign(pnArea, alClient);
    orv::ui::setTabOrder(pnArea, 0);
    orv::ui::setTabOrder(pnlBottom, 1);
}
