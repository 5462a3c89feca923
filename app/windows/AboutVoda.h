#pragma once

#include "CmLib/ui/menu/ClsAboutForm.h"

// The program's about box: the family's about box with the program's caption and picture.
class TfrmAboutVoda : public TClsAboutForm
{
    Q_OBJECT

public:
    explicit TfrmAboutVoda(QWidget *owner = nullptr);
    ~TfrmAboutVoda() override;

protected:
    void CreateLayout() override;
};
