#pragma once

#include "ClsSplash.h"

// The program's splash window, shown while the program starts.
class TfrmSplashVoda : public TClsSplash
{
    Q_OBJECT

public:
    explicit TfrmSplashVoda(QWidget *owner = nullptr);
    ~TfrmSplashVoda() override;
};
