/*
 * Builds a window's tool bar and menus and routes its keys. CreateLayout creates the controls and
 * the two pop-up menus; BindData then gives them texts, handlers and items, so it needs
 * CreateLayout to have run. KeyDown looks through POPUP_SHORTCUT before the base class sees the
 * key. Ctrl+R thus goes from KeyDown to the bbtClose1 item, to bbtClose1Click, to a click of
 * bbtClose and at last to close().
 */
#include "CmLib/ui/entry/ClsSpockForm.h"

#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/common/VirtualKeys.h"
#include "CmLib/ui/controls/CmBevel.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/controls/CmPopupMenu.h"
#include "CmLib/ui/entry/MenuItems.h"

#include <QtGui/QAction>

using namespace orv::ui;

TClsSpockForm::TClsSpockForm(QWidget *owner) : TClsHintForm(owner)
{
}

TClsSpockForm::~TClsSpockForm() = default;

void TClsSpockForm::CreateLayout()
{
    SetClientSize(792, 267);
    SetBorderIcons({biSystemMenu});
    TClsHintForm::CreateLayout();
    Tool = Add<TCmPanel>(this, QStringLiteral("Tool"), QRect(0, 0, 792, 26));
    QFont bold = Tool->font();
    bold.setBold(true);
    Tool->setFont(bold);
    Tool->SetBevelOuter(bvLowered);
    setTag(Tool, 1);
    ControlAlign::setAlign(Tool, alTop);
    // The panel stays one pixel inside Tool: 619 + 172 = 791 of 792 across, 1 + 24 = 25 of 26
    // down. Its 172 pixels hold the two buttons of 86.
    pnlButtons = Add<TCmPanel>(Tool, QStringLiteral("pnlButtons"), QRect(619, 1, 172, 24));
    pnlButtons->SetBevelOuter(bvNone);
    ControlAlign::setAlign(pnlButtons, alRight);
    bbtOptions = Add<TCmButton>(pnlButtons, QStringLiteral("bbtOptions"), QRect(0, 0, 86, 24));
    bbtClose = Add<TCmButton>(pnlButtons, QStringLiteral("bbtClose"), QRect(86, 0, 86, 24));
    bvlSepTool = Add<TCmBevel>(this, QStringLiteral("bvlSepTool"), QRect(0, 26, 792, 2));
    bvlSepTool->SetShape(bsTopLine);
    ControlAlign::setAlign(bvlSepTool, alTop);
    mnuOptions = AddComponent<TCmPopupMenu>(QStringLiteral("mnuOptions"));
    POPUP_SHORTCUT = AddComponent<TCmPopupMenu>(QStringLiteral("POPUP_SHORTCUT"));
}

void TClsSpockForm::BindData()
{
    bbtOptions->setText(QStringLiteral("&Opções"));
    bbtOptions->SetFlat(true);
    bbtClose->setText(QStringLiteral("Sai&r"));
    bbtClose->SetFlat(true);
    connect(bbtOptions, &QAbstractButton::clicked, this, &TClsSpockForm::bbtOptionsClick);
    connect(bbtClose, &QAbstractButton::clicked, this, &TClsSpockForm::bbtCloseClick);

    mnuAtivaEmpresa = mnuOptions->addAction(QStringLiteral("Ativar &Empresa"));
    mnuAtivaEmpresa->setObjectName(QStringLiteral("mnuAtivaEmpresa"));
    mnuAtivaEmpresa->setVisible(false);
    // SetItemEnabled rather than setEnabled, so that the state is also recorded where ItemEnabled
    // reads it.
    SetItemEnabled(mnuAtivaEmpresa, false);
    connect(mnuAtivaEmpresa, &QAction::triggered, this, [this] { mnuAtivaEmpresaClick(); });

    AtivarEmpresa1 = POPUP_SHORTCUT->addAction(QStringLiteral("Ativar Empresa"));
    AtivarEmpresa1->setObjectName(QStringLiteral("AtivarEmpresa1"));
    AtivarEmpresa1->setVisible(false);
    SetItemEnabled(AtivarEmpresa1, false);
    // This item gets no SetItemEnabled call, and ItemEnabled takes an item without a recorded
    // state as enabled; that is why its shortcut works although the item is hidden.
    bbtClose1 = POPUP_SHORTCUT->addAction(QString());
    bbtClose1->setObjectName(QStringLiteral("bbtClose1"));
    bbtClose1->setVisible(false);
    bbtClose1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(bbtClose1, &QAction::triggered, this, &TClsSpockForm::bbtClose1Click);
    POPUP_SHORTCUT->addSeparator()->setObjectName(QStringLiteral("N1"));
}

void TClsSpockForm::SetDisableSpock(bool on)
{
    m_disableSpock = on;
    // The item is null until BindData creates it; a call before that just stores the flag.
    if (mnuAtivaEmpresa)
        SetItemEnabled(mnuAtivaEmpresa, !on);
}

void TClsSpockForm::SetCaptions(const QString &singular, const QString &plural, TOrvGender gender)
{
    TClsHintForm::SetCaptions(singular, plural, gender);
    setHint(bbtClose, QStringLiteral("Abandonar|Sai do ") + CaptionPrefix + plural + QStringLiteral(" <Ctrl+R>"));
}

void TClsSpockForm::DoShow()
{
    // Read at show time, so a ComeFromWeb set after the layout was built still counts.
    bbtClose->SetCancel(ComeFromWeb);
    TClsHintForm::DoShow();
}

void TClsSpockForm::bbtCloseClick()
{
    close();
}

void TClsSpockForm::bbtClose1Click()
{
    // Going through the button keeps one rule for mouse and keyboard: while bbtClose is disabled
    // or not visible, the shortcut does nothing.
    if (bbtClose->isEnabled() && bbtClose->isVisible())
        bbtClose->click();
}

void TClsSpockForm::bbtOptionsClick()
{
    // The menu opens at the button's lower left corner, converted because popup takes global
    // coordinates.
    mnuOptions->popup(bbtOptions->mapToGlobal(QPoint(0, bbtOptions->height())));
}

void TClsSpockForm::KeyDown(int &key, TShiftState shift)
{
    // Just Ctrl, Shift and Alt are kept from shift; another modifier bit left in would make the
    // comparison with an item's shortcut fail.
    const QtKey qtKey = qtKeyOf(key);
    const QKeyCombination pressed(shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier),
                                  Qt::Key(qtKey.key));
    if (qtKey.key != 0) {
        for (QAction *item : POPUP_SHORTCUT->actions()) {
            // ItemEnabled and not isEnabled, which is false for a hidden action. Only the first
            // key combination of a shortcut is compared, and the first matching item wins.
            if (ItemEnabled(item) && !item->shortcut().isEmpty() && item->shortcut()[0] == pressed) {
                // Zero tells the caller that the key was used up; the base class does not get it
                // either.
                key = 0;
                item->trigger();
                return;
            }
        }
    }
    TClsHintForm::KeyDown(key, shift);
}
