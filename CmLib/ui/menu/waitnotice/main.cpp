// orv-wait-notice: the window a program shows while it waits for the database server
// (ServerWaitNotice).
//   orv-wait-notice <text>
// Shows the text until its standard input ends (the waiting program closed it, or died) or it
// is told to end; says on its output when the window shows.
#include <QtCore/QSocketNotifier>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    QApplication application(argc, argv);
    QLabel window(QString::fromUtf8(argv[1]), nullptr,
                  Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    window.setObjectName(QStringLiteral("ServerWaitNotice"));
    window.setWindowTitle(QStringLiteral("Aguardando o servidor do banco de dados"));
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setFrameStyle(QFrame::Box | QFrame::Plain);
    window.setMargin(16);
    window.setWordWrap(true);
    window.setFixedWidth(420);
    window.adjustSize();
    window.setCursor(Qt::WaitCursor);
    window.move(QGuiApplication::primaryScreen()->geometry().center() - window.rect().center());

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char byte;
        if (::read(STDIN_FILENO, &byte, 1) <= 0)
            QApplication::quit();
    });
    window.show();
    QTimer::singleShot(0, &window, [] {
        [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, "\n", 1);
        ::close(STDOUT_FILENO);
    });
    return QApplication::exec();
}
