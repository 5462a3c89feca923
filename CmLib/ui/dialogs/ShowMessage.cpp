#include "ShowMessage.h"

#include "MessagePresenter.h"

#include <QtGui/QGuiApplication>

namespace orv::ui {

void ShowMessage(const QString &text)
{
    orv::showMessage({text, QGuiApplication::applicationDisplayName(), orv::MessageIcon::None, orv::MessageButtons::Ok});
}

} // namespace orv::ui
