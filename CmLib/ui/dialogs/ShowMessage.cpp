/*
 * Fills a message request for orv::showMessage, reading the application's title anew at each call.
 */
#include "CmLib/ui/dialogs/ShowMessage.h"

#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/ui/common/Application.h"

namespace orv::ui {

void ShowMessage(const QString &text)
{
    orv::showMessage({text, orv::ui::Application::Title(), orv::MessageIcon::None, orv::MessageButtons::Ok});
}

} // namespace orv::ui
