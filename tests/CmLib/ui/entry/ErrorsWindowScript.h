#pragma once

#include "CmLib/ui/common/VirtualKeys.h"
#include "CmLib/ui/controls/CmListBox.h"
#include "CmLib/ui/entry/ClsErrorsForm.h"
#include "tests/CmLib/ui/WidgetTest.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>

// Plays a script on the program's errors window once it shows (modally, from the call that
// follows); a script that leaves it open fails and closes it. shown tells whether it showed.
inline void WhenErrorsWindowShows(const std::function<void(TClsErrorsForm *)> &script, bool *shown = nullptr)
{
    QTimer::singleShot(0, [script, shown] {
        TClsErrorsForm *errors = TClsErrorsForm::Program();
        if (shown)
            *shown = errors->isVisible();
        if (!errors->isVisible())
            return;
        script(errors);
        if (errors->ModalResult() == mrNone) {
            ADD_FAILURE() << "the errors window stayed open";
            errors->SetModalResult(mrCancel);
        }
    });
}

// A key pressed in the errors window. The window is reused, and the offscreen platform does
// not make a window active again when it is shown a second time; then the key takes the
// keyboard path's steps on the window directly: the window's keys, then its buttons.
inline void PressInErrorsWindow(TClsErrorsForm *errors, Qt::Key key)
{
    if (QTest::qWaitForWindowActive(errors, 100) && QApplication::focusWidget() == errors->Errors) {
        orv::test::press(key);
        return;
    }
    int vk = key == Qt::Key_Escape ? orv::ui::VK_ESCAPE : key == Qt::Key_Return ? orv::ui::VK_RETURN : int(key);
    if (vk == orv::ui::VK_ESCAPE && errors->DialogKey(vk, Qt::NoModifier))
        return;
    errors->KeyDown(vk, Qt::NoModifier);
}
