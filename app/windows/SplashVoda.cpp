/*
 * Fills the inherited splash window with the program's picture and period line once the base
 * constructor has made its controls.
 */
#include "app/windows/SplashVoda.h"

#include "CmLib/ui/controls/CmImage.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "app/windows/ZazaPictures.h"

TfrmSplashVoda::TfrmSplashVoda(QWidget *owner) : TClsSplash(owner)
{
    setObjectName(QStringLiteral("frmSplashVoda"));
    CmImage1->SetPicture(ZazaPictures::ProgramPicture());
    lblPeriodo->SetCaption(QStringLiteral("© 2016-2024 Orv Solutions"));
}

TfrmSplashVoda::~TfrmSplashVoda() = default;
