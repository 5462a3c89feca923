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
};

} // namespace orv::ui
