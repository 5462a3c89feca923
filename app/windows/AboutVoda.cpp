/*
 * Lets the base build the about box, then sets this program's caption, picture and period text.
 */
#include "app/windows/AboutVoda.h"

#include "CmLib/ui/controls/CmImage.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "app/windows/ZazaPictures.h"

TfrmAboutVoda::TfrmAboutVoda(QWidget *owner) : TClsAboutForm(owner)
{
}

TfrmAboutVoda::~TfrmAboutVoda() = default;

void TfrmAboutVoda::CreateLayout()
{
    // The base call comes first because imgGlyph and lblPeriodo are inherited and used below.
    TClsAboutForm::CreateLayout();
    SetCaption(QStringLiteral("Sobre o Orv Protocolo Zaza"));
    imgGlyph->SetPicture(ZazaPictures::ProgramPicture());
    lblPeriodo->SetCaption(QStringLiteral("© 2016-2024 Orv Solutions"));
}
