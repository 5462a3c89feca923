// window-probe grab <window id> <file.png>
//     Saves what the X server shows of a window, as another program on the display sees it
//     (the window's own program may be busy): the tests of what a user sees.
#include <QtCore/QStringList>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool ok = false;
    const WId window = args.size() == 4 && args[1] == u"grab" ? args[2].toULongLong(&ok, 0) : 0;
    if (!ok) {
        std::fprintf(stderr, "usage: window-probe grab <window id> <file.png>\n");
        return 2;
    }
    const QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(window);
    if (picture.isNull() || !picture.save(args[3])) {
        std::fprintf(stderr, "window-probe: cannot grab window %s into %s\n", argv[2], argv[3]);
        return 1;
    }
    return 0;
}
