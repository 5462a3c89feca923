#pragma once

#include "CmLib/ui/forms/ClsForm.h"

#include <functional>

// A window class as the menu window keeps it (the about box's class, the class of a child
// window): what makes a window of it, owned by the given window (none: the application).
using TClsFormClass = std::function<TClsForm *(QWidget *owner)>;

template <class T>
TClsFormClass ClsFormClass()
{
    return [](QWidget *owner) -> TClsForm * { return TClsForm::Create<T>(owner); };
}
