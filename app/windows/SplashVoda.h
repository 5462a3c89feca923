#pragma once

#include "CmLib/ui/menu/ClsSplash.h"

// The program's splash window, shown while the program starts.
class TfrmSplashVoda : public TClsSplash
{
    Q_OBJECT

public:
    explicit TfrmSplashVoda(QWidget *owner = nullptr);
    ~TfrmSplashVoda() override;
};
