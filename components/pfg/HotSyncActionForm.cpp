/*
 * Builds the HotSync action window in code and runs it as a modal question. ShowModalFor is the
 * way in: it creates the form, copies the caller's options into the widgets, shows it, and copies
 * the answer back after OK. While the form lives, its widgets hold the state; the rules on indexes
 * and disabled options come from TpfgHotSyncActionOptions, which the setters use as a short-lived
 * helper. Enabled flags have to be set before the checked option, because the choice depends on
 * them.
 */
#include "components/pfg/HotSyncActionForm.h"
#include "components/pfg/HotSyncActionOptions.h"

#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/controls/CmGroupBox.h"
#include "CmLib/ui/controls/CmImage.h"
#include "CmLib/ui/controls/CmRadioButton.h"

#include <QtGui/QPainter>

#include <memory>

using namespace orv::ui;

namespace {

// Indexed by option number, like kOptionCaptions, Options and Pictures, so an entry moved in one
// has to move in the others too.
constexpr const char *kOptionNames[] = {"RBSyncFiles", "RBPCtoHH", "RBHHtoPC", "RBDoNothing"};
constexpr const char *kOptionCaptions[] = {"&Synchronise the files", "&Desktop overwrites handheld",
                                           "H&andheld overwites Desktop", "Do &nothing"};

// The option pictures: a desktop and a handheld, with what goes between them.
QPixmap optionPicture(int option)
{
    QPixmap picture(32, 32);
    // A new QPixmap has undefined pixels; without the fill the background would not be
    // transparent.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    p.drawRect(1, 4, 13, 10);          // the desktop's screen
    p.drawRect(4, 15, 7, 2);           // its stand
    p.drawRect(21, 8, 9, 16);          // the handheld
    p.setBrush(QColor(0x80, 0xC0, 0x80));
    p.drawRect(23, 10, 5, 7);          // its screen
    p.setPen(QPen(QColor(0x00, 0x00, 0x80), 2));
    const auto arrow = [&p](int x1, int x2, int y) {
        p.drawLine(x1, y, x2, y);
        // The strokes of the head run back from the tip at x2: for arrow(3, 18, 24), d is -3 and
        // they end at x 15, at y 21 and 27.
        const int d = x2 > x1 ? -3 : 3;
        p.drawLine(x2, y, x2 + d, y - 3);
        p.drawLine(x2, y, x2 + d, y + 3);
    };
    // Arrows to the right point at the handheld, arrows to the left at the desktop; option 0 has
    // both, and the last option a red cross.
    switch (option) {
    case 0:
        arrow(3, 18, 24);
        arrow(18, 3, 29);
        break;
    case 1:
        arrow(3, 18, 26);
        break;
    case 2:
        arrow(18, 3, 26);
        break;
    default:
        p.setPen(QPen(QColor(0xC0, 0x00, 0x00), 2));
        p.drawLine(6, 22, 14, 30);
        p.drawLine(14, 22, 6, 30);
    }
    return picture;
}

} // namespace

TpfgHotSyncActionForm::TpfgHotSyncActionForm(QWidget *owner) : TClsForm(owner)
{
}

TpfgHotSyncActionForm::~TpfgHotSyncActionForm() = default;

void TpfgHotSyncActionForm::CreateLayout()
{
    SetCaption(QStringLiteral("Change HotSync Action"));
    SetBorderStyle(bsDialog);
    SetBorderIcons({biSystemMenu});
    SetClientSize(409, 229);
    SetPosition(poScreenCenter);

    GBActions = Add<TCmGroupBox>(this, QStringLiteral("GBActions"), QRect(12, 12, 288, 205));
    GBActions->setTitle(TpfgHotSyncActionOptions::GroupCaptionLayout());
    ControlAlign::setAnchors(GBActions, {akLeft, akTop, akRight, akBottom});
    // Rows are 44 pixels apart: the last picture (i = 3) starts at 24 + 132 = 156 and ends at 188,
    // inside the box's height of 205.
    for (int i = 0; i < TpfgHotSyncActionOptions::kOptionCount; ++i) {
        Pictures[i] = Add<TCmImage>(GBActions, QStringLiteral("Image%1").arg(i + 1), QRect(14, 24 + i * 44, 32, 32));
        Pictures[i]->SetPicture(optionPicture(i));
        Options[i] = Add<TCmRadioButton>(GBActions, QString::fromLatin1(kOptionNames[i]), QRect(56, 31 + i * 44, 220, 17));
        Options[i]->setText(QString::fromLatin1(kOptionCaptions[i]));
    }

    BtnOk = Add<TCmButton>(this, QStringLiteral("BtnOk"), QRect(316, 18, 81, 25));
    BtnOk->setText(QStringLiteral("OK"));
    BtnOk->SetDefault(true);
    BtnOk->SetModalResult(mrOk);
    BtnCancel = Add<TCmButton>(this, QStringLiteral("BtnCancel"), QRect(316, 49, 81, 25));
    BtnCancel->setText(QStringLiteral("Cancel"));
    BtnCancel->SetCancel(true);
    BtnCancel->SetModalResult(mrCancel);
    BtnHelp = Add<TCmButton>(this, QStringLiteral("BtnHelp"), QRect(316, 80, 81, 25));
    BtnHelp->setText(QStringLiteral("Help"));
    BtnHelp->setVisible(false);
    CBSetAsDefault = Add<TCmCheckBox>(this, QStringLiteral("CBSetAsDefault"), QRect(316, 118, 91, 17));
    CBSetAsDefault->setText(QStringLiteral("Set &as Default"));
    BtnData = Add<TCmButton>(this, QStringLiteral("BtnData"), QRect(316, 161, 81, 25));
    BtnData->setText(QStringLiteral("Data settings"));
    BtnAbout = Add<TCmButton>(this, QStringLiteral("BtnAbout"), QRect(316, 192, 81, 25));
    BtnAbout->setText(QStringLiteral("About"));
    // The group box stretches with the form, so these keep to its top right and the lower pair to
    // its bottom right.
    for (TCmButton *right : {BtnOk, BtnCancel, BtnHelp})
        ControlAlign::setAnchors(right, {akTop, akRight});
    ControlAlign::setAnchors(CBSetAsDefault, {akTop, akRight});
    for (TCmButton *lower : {BtnData, BtnAbout})
        ControlAlign::setAnchors(lower, {akRight, akBottom});
}

// The lower buttons are placed here and not in CreateLayout, since their positions depend on which
// of them is hidden when the form is shown.
void TpfgHotSyncActionForm::DoShow()
{
    TClsForm::DoShow();
    placeLowerButtons();
}

// Against the bottom of the group box: About last, Data settings 6 pixels above it.
void TpfgHotSyncActionForm::placeLowerButtons()
{
    // QRect::bottom() is top + height - 1, hence the + 1. At the laid-out size this gives 12 + 205
    // = 217, so About goes to y 192 and Data settings to 186 - 25 = 161. With About hidden, Data
    // settings takes 192.
    int bottom = GBActions->geometry().bottom() + 1;
    for (TCmButton *button : {BtnAbout, BtnData}) {
        if (button->isHidden())
            continue;
        button->move(button->x(), bottom - button->height());
        bottom = button->y() - 6;
    }
}

void TpfgHotSyncActionForm::SetActionEnabled(int index, bool enabled)
{
    // This object serves only to raise the error for a bad index before Options is accessed with
    // it.
    TpfgHotSyncActionOptions rules;
    rules.SetActionEnabled(index, enabled);   // the index check
    Options[index]->setEnabled(enabled);
}

int TpfgHotSyncActionForm::GetActionIndex() const
{
    for (int i = 0; i < TpfgHotSyncActionOptions::kOptionCount; ++i)
        if (Options[i]->isChecked())
            return i;
    return -1;
}

void TpfgHotSyncActionForm::SetActionIndex(int index)
{
    // The widgets' state is loaded into the rules first, so that a disabled index gives way to the
    // first enabled option, and the present choice stays when none is enabled.
    TpfgHotSyncActionOptions rules;
    for (int i = 0; i < TpfgHotSyncActionOptions::kOptionCount; ++i)
        rules.enabled[i] = Options[i]->isEnabled();
    rules.checked = GetActionIndex();
    rules.SetActionIndex(index);
    if (rules.checked >= 0)
        Options[rules.checked]->setChecked(true);
}

bool TpfgHotSyncActionForm::ShowModalFor(TpfgHotSyncActionOptions &options)
{
    std::unique_ptr<TpfgHotSyncActionForm> form(TClsForm::Create<TpfgHotSyncActionForm>(nullptr));
    for (int i = 0; i < TpfgHotSyncActionOptions::kOptionCount; ++i)
        form->SetActionEnabled(i, options.enabled[i]);
    // With option 0 disabled and checked at 0, this selects option 1 if that is enabled. A checked
    // value of -1 makes no selection.
    if (options.checked >= 0)
        form->SetActionIndex(options.checked);
    form->GBActions->setTitle(options.groupCaption);
    const auto bind = [](TCmButton *button, const QString &caption, const std::function<void()> &handler) {
        if (!handler)
            return;
        button->setText(caption);
        // The button is also the context object, so the connection ends with it; connect keeps its
        // own copy of the handler.
        QObject::connect(button, &QPushButton::clicked, button, handler);
        button->setVisible(true);
    };
    bind(form->BtnData, options.dataCaption, options.onData);
    bind(form->BtnAbout, options.aboutCaption, options.onAbout);
    // Leaving before the two assignments below is what keeps the caller's options unchanged on a
    // cancel.
    if (form->ShowModal() != mrOk)
        return false;
    options.checked = form->GetActionIndex();
    options.setAsDefault = form->CBSetAsDefault->isChecked();
    return true;
}
