/*
 * Builds a modal window with a list of couriers and hands back the index of the line the operator
 * confirmed. ChooseInWindow() creates the form, fills the list, shows it and reads the choice
 * afterwards. Only btnOkClick() sets that choice, so closing the window in another way gives an
 * empty optional. The lines carry no courier id, so the caller has to map the index back through
 * the same list.
 */
#include "conduit/SelPortador.h"

#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/controls/CmBevel.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmListBox.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmLabel.h"

#include "CmLib/core/framework/MessagePresenter.h"

#include <memory>

using namespace orv::ui;

TfrmSelPortador::TfrmSelPortador(QWidget *owner) : TClsForm(owner)
{
}

TfrmSelPortador::~TfrmSelPortador() = default;

void TfrmSelPortador::CreateLayout()
{
    SetCaption(QStringLiteral("Sincronização Protocolo Zaza - Powered by Orvsolutions"));
    SetBorderStyle(bsSizeToolWin);
    SetBorderIcons({biSystemMenu});
    SetPosition(poScreenCenter);
    resize(365, 218);
    QFont bold = font();
    bold.setBold(true);

    pnlBottom = Add<TCmPanel>(this, QStringLiteral("pnlBottom"), QRect(0, 180, 365, 38));
    pnlBottom->SetBevelOuter(bvNone);
    ControlAlign::setAlign(pnlBottom, alBottom);
    bvlBottom = Add<TCmBevel>(pnlBottom, QStringLiteral("bvlBottom"), QRect(0, 0, 365, 2));
    bvlBottom->SetShape(bsTopLine);
    ControlAlign::setAlign(bvlBottom, alTop);
    btnOk = Add<TCmButton>(pnlBottom, QStringLiteral("btnOk"), QRect(187, 7, 83, 25));
    btnOk->setText(QStringLiteral("&Ok"));
    btnOk->setFont(bold);
    btnOk->SetDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSelPortador::btnOkClick);
    btnCancelar = Add<TCmButton>(pnlBottom, QStringLiteral("btnCancelar"), QRect(275, 7, 83, 25));
    btnCancelar->setText(QStringLiteral("&Cancelar"));
    btnCancelar->setFont(bold);
    btnCancelar->SetCancel(true);
    // Closes the window without passing through btnOkClick(), so the choice stays empty.
    btnCancelar->SetModalResult(mrCancel);
    for (TCmButton *button : {btnOk, btnCancelar})
        ControlAlign::setAnchors(button, {akRight, akBottom});

    pnlTop = Add<TCmPanel>(this, QStringLiteral("pnlTop"), QRect(0, 0, 365, 180));
    pnlTop->SetBevelOuter(bvNone);
    pnlTop->SetBorderWidth(6);
    // Takes what pnlBottom leaves of the window: 218 - 38 = 180 pixels of height.
    ControlAlign::setAlign(pnlTop, alClient);
    lblPortador = Add<TCmLabel>(pnlTop, QStringLiteral("lblPortador"), QRect(6, 6, 353, 18));
    lblPortador->SetCaption(QStringLiteral("Esolha o Portador dessa atual sincronização"));
    lblPortador->setFont(bold);
    ControlAlign::setAlign(lblPortador, alTop);
    lstPortador = Add<TCmListBox>(pnlTop, QStringLiteral("lstPortador"), QRect(6, 24, 353, 150));
    // The window's own size, whether it is given in points or in pixels.
    QFont list = font();
    list.setFamily(QStringLiteral("Arial Black"));
    lstPortador->setFont(list);
    lstPortador->SetItemHeight(23);
    ControlAlign::setAlign(lstPortador, alClient);
    orv::ui::setTabOrder(pnlTop, 0);
    orv::ui::setTabOrder(pnlBottom, 1);
}

void TfrmSelPortador::SetCouriers(const QStringList &lines)
{
    // Needs the list box that CreateLayout() makes; clearing first lets a second call replace the
    // lines instead of adding to them.
    lstPortador->Clear();
    for (const QString &line : lines)
        lstPortador->AddObject(line, nullptr);
}

void TfrmSelPortador::btnOkClick()
{
    const int index = lstPortador->ItemIndex();
    // With no line selected the index is negative; returning without a modal result keeps the
    // window open for another try.
    if (index < 0) {
        orv::showMessage({QStringLiteral("Escolha um Portador"), QStringLiteral("Atenção!"), orv::MessageIcon::None,
                          orv::MessageButtons::Ok});
        return;
    }
    // Index 0 is a valid choice, so "none" is told by the empty optional and not by a number.
    m_choice = index;
    SetModalResult(mrOk);
}

std::optional<int> TfrmSelPortador::ChooseInWindow(const QStringList &lines)
{
    std::unique_ptr<TfrmSelPortador> form(TClsForm::Create<TfrmSelPortador>(nullptr));
    form->SetCouriers(lines);
    // The modal result is not looked at: Choice() alone tells a confirmed line from a cancel.
    form->ShowModal();
    return form->Choice();
}
