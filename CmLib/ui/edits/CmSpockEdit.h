#pragma once

#include "CmLib/ui/edits/CmSpockCustom.h"

// The data-aware edit the windows place: the base with every property published.
class TCmSpockEdit : public TCmSpockCustom
{
    Q_OBJECT

public:
    using TCmSpockCustom::TCmSpockCustom;
};
