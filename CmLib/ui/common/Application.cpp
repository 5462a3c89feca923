#include "Application.h"

#include "Abort.h"
#include "Exception.h"
#include "MessagePresenter.h"

namespace orv::ui {

namespace {

Application::ExceptionHandler &handler()
{
    static Application::ExceptionHandler installed;
    return installed;
}

QString textOf(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const orv::Exception *>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        try {
            HandleException(receiver, error);
        } catch (const std::exception &) {
            // The error handling failed itself; nothing is left to report it.
        }
    }
    return false;
}

void Application::SetExceptionHandler(ExceptionHandler installed)
{
    handler() = std::move(installed);
}

void Application::HandleException(QObject *sender, const std::exception &error)
{
    if (dynamic_cast<const orv::Abort *>(&error))
        return;
    if (handler()) {
        handler()(sender, error);
        return;
    }
    orv::MessageRequest request;
    request.text = textOf(error);
    request.caption = QGuiApplication::applicationDisplayName();
    request.icon = orv::MessageIcon::Error;
    orv::showMessage(request);
}

} // namespace orv::ui
