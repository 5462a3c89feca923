#include "SplashVoda.h"

#include "CmImage.h"
#include "CmLabel.h"
#include "ZazaPictures.h"

TfrmSplashVoda::TfrmSplashVoda(QWidget *owner) : TClsSplash(owner)
{
    setObjectName(QStringLiteral("frmSplashVoda"));
    CmImage1->SetPicture(ZazaPictures::ProgramPicture());
    lblPeriodo->SetCaption(QStringLiteral("© 2016-2024 Orv Solutions"));
}

TfrmSplashVoda::~TfrmSplashVoda() = default;
