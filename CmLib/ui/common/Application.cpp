/*
 * Gives the windowed programs one place where errors end up. An exception leaving an event handler
 * is caught in the event dispatch and passed to the installed handler, or to a message box when
 * there is none. Handler and title live in function-local statics, so both can be set before the
 * application object exists.
 */
#include "CmLib/ui/common/Application.h"

#include "CmLib/core/framework/Abort.h"
#include "CmLib/core/framework/MessagePresenter.h"
#include "platform/rtl/Exception.h"

#include <QtCore/QLibraryInfo>
#include <QtCore/QTranslator>

namespace orv::ui {

namespace {

Application::ExceptionHandler &handler()
{
    static Application::ExceptionHandler installed;
    return installed;
}

QString &title()
{
    static QString set;
    return set;
}

} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        // A second try, because an exception thrown inside a catch block would otherwise leave
        // notify and pass into Qt.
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
    // Tested before the installed handler is looked at, so that handler never sees an abort.
    if (dynamic_cast<const orv::Abort *>(&error))
        return;
    if (handler()) {
        handler()(sender, error);
        return;
    }
    orv::MessageRequest request;
    request.text = orv::errorText(error);
    request.caption = Title();
    request.icon = orv::MessageIcon::Error;
    orv::showMessage(request);
}

void Application::SetTitle(const QString &text)
{
    title() = text;
}

QString Application::Title()
{
    return title().isEmpty() ? QCoreApplication::applicationName() : title();
}

bool installQtTranslations()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    const QString name = QStringLiteral("qtbase_pt_BR");
    // The translator is a named child of the application, which is how a second call recognises
    // the first one's work.
    if (app->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly))
        return true;
    auto *translator = new QTranslator(app);
    translator->setObjectName(name);
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Left in place, the unloaded translator would be found by the next call, which would then
        // report success.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace orv::ui
