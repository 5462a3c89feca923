/*
 * Builds two ready-made pieces for a form: a white header band with picture and title, and a bold
 * maroon warning label. Both go through place, so each control is a Qt child of the widget it sits
 * on and is also registered as a component of the form.
 */
#include "CmLib/ui/session/DialogHeader.h"

#include "CmLib/ui/common/ControlAlign.h"
#include "CmLib/ui/controls/CmImage.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/forms/ClsForm.h"

#include <QtWidgets/QApplication>

namespace orv::ui {

namespace {

// T needs a constructor taking the parent widget. The name is set before InsertComponent, so the
// form receives a control that already has one.
template <class T>
T *place(TClsForm &form, QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *control = new T(parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    form.InsertComponent(control);
    return control;
}

} // namespace

DialogHeader addDialogHeader(TClsForm &form, QWidget *parent, const QString &title, QStyle::StandardPixmap picture)
{
    DialogHeader header;
    header.panel = place<TCmPanel>(form, parent, QStringLiteral("pnlHeader"), QRect(0, 0, parent->width(), 48));
    header.panel->SetBevelOuter(bvNone);
    header.panel->SetColor(clWhite);
    ControlAlign::setAlign(header.panel, alTop);
    // The 32-pixel picture with 8 pixels above and below fills the band's 48.
    header.image = place<TCmImage>(form, header.panel, QStringLiteral("imgHeader"), QRect(8, 8, 32, 32));
    header.image->SetPicture(QApplication::style()->standardPixmap(picture));
    header.image->SetCenter(true);
    // Starts at 52, 12 pixels past the picture's right edge (8 + 32).
    header.title = place<TCmLabel>(form, header.panel, QStringLiteral("lblHeader"), QRect(52, 16, 400, 16));
    QFont bold = header.title->font();
    bold.setBold(true);
    bold.setPixelSize(14);
    header.title->setFont(bold);
    header.title->SetCaption(title);
    return header;
}

TCmLabel *addAttentionLabel(TClsForm &form, QWidget *parent, const QRect &geometry)
{
    auto *label = place<TCmLabel>(form, parent, QStringLiteral("lblAtencao"), geometry);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->SetFontColor(clMaroon);
    label->SetCaption(QStringLiteral("ATENÇÃO!"));
    return label;
}

} // namespace orv::ui
