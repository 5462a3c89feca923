#pragma once

#include "CmLib/ui/controls/CmPanel.h"

// A panel whose width the window placement stores ("pnlSinc.Width").
class TSizedPanel : public TCmPanel
{
    Q_OBJECT
    Q_PROPERTY(int Width READ width WRITE SetWidth)

public:
    using TCmPanel::TCmPanel;

    void SetWidth(int width) { resize(width, height()); }
};
