#pragma once

#include <QtCore/QString>
#include <QtWidgets/QStyle>

class TClsForm;
class TCmImage;
class TCmLabel;
class TCmPanel;
class QRect;
class QWidget;

namespace orv::ui {

// The white band across the top of a dialog: a picture and a title in bold.
struct DialogHeader
{
    TCmPanel *panel = nullptr;
    TCmImage *image = nullptr;
    TCmLabel *title = nullptr;
};

// Adds the band (height 48) to the top of parent; the controls are the form's components.
DialogHeader addDialogHeader(TClsForm &form, QWidget *parent, const QString &title, QStyle::StandardPixmap picture);

// The bold "ATENÇÃO!" that opens a warning's text.
TCmLabel *addAttentionLabel(TClsForm &form, QWidget *parent, const QRect &geometry);

} // namespace orv::ui
