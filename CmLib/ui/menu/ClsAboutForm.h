#pragma once

#include "CmLib/ui/forms/ClsForm.h"

class TCmBevel;
class TCmButton;
class TCmImage;
class TCmLabel;
class TCmPanel;

// The base of a program's about box: the program's picture with its period and version over
// it, the system's version and its physical memory below. A program's about box sets its
// caption, its picture and the period's text.
class TClsAboutForm : public TClsForm
{
    Q_OBJECT

public:
    explicit TClsAboutForm(QWidget *owner = nullptr);
    ~TClsAboutForm() override;

    TCmPanel *pnlGlyph = nullptr;
    TCmImage *imgGlyph = nullptr;
    TCmLabel *lblPeriodo = nullptr;
    TCmLabel *lblBuild = nullptr;
    TCmBevel *CmBevel1 = nullptr;
    TCmLabel *lblVersion = nullptr;
    TCmLabel *lblMEMORY = nullptr;
    TCmButton *CmButton1 = nullptr;

protected:
    void CreateLayout() override;
    void DoCreate() override;
    // The version of the program, the system's version text and the physical memory.
    virtual void FillInfo();
};

// The version of the running program's file ("1.0.0.0" without version information).
QString ReadProgramVersion();
