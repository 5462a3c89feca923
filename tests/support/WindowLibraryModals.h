#pragma once

#include "CmLib/ui/forms/ClsForm.h"
#include "tests/support/ModalWatchdog.h"

namespace orv::test {

// The modal watch of a program of the window library: a window of the library leaves its
// modal loop on a modal result.
inline void watchWindowLibraryModals()
{
    watchModalWindows([](QWidget *window) {
        auto *form = qobject_cast<TClsForm *>(window);
        if (form)
            form->SetModalResult(mrCancel);
        return form != nullptr;
    });
}

} // namespace orv::test
