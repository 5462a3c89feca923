#pragma once

#include <QtWidgets/QApplication>

#include <exception>
#include <functional>

namespace orv::ui {

// The application object of the programs with windows. Qt lets no exception leave an event
// handler: an error that reaches this object on its way out of one goes to the application's
// error handling (the main database module's handler once the program installs it), and
// the silent abort is passed over.
class Application : public QApplication
{
    Q_OBJECT

public:
    using ExceptionHandler = std::function<void(QObject *sender, const std::exception &error)>;

    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The application's error handling; without one, the error's text is shown in a box.
    static void SetExceptionHandler(ExceptionHandler handler);
    // Hands an error to the application's error handling (handlers that catch their own
    // errors call this). The silent abort is passed over.
    static void HandleException(QObject *sender, const std::exception &error);

    // The program's title, the caption of its plain message boxes (the program's name until
    // one is set). Kept apart from Qt's display name, which the platform would append to
    // every window's own title.
    static void SetTitle(const QString &title);
    static QString Title();
};

// Loads Qt's own texts in Portuguese (Brazil) into the running application, so that the
// standard dialogs (files, printing) speak the user's language; once per application, false
// when the translations are not installed. Every program with windows calls it at start.
bool installQtTranslations();

} // namespace orv::ui
