#include "ShowMessage.h"

#include "Application.h"
#include "MessagePresenter.h"

namespace orv::ui {

void ShowMessage(const QString &text)
{
    orv::showMessage({text, orv::ui::Application::Title(), orv::MessageIcon::None, orv::MessageButtons::Ok});
}

} // namespace orv::ui
