// Test helper: a program that speaks Brazilian Portuguese as the system's programs do, then
// says how Qt's file dialogs show the file named by its argument (its size and date, as the
// dialogs' model gives them), how Qt writes a number, and which locale the C runtime and the
// environment kept.
#include "platform/rtl/BrazilianLocale.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtGui/QFileSystemModel>
#include <QtGui/QGuiApplication>

#include <clocale>
#include <cstdio>

int main(int argc, char **argv)
{
    orv::useBrazilianLocale();
    QGuiApplication app(argc, argv);
    const QString file = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    QFileSystemModel model;
    QObject::connect(&model, &QFileSystemModel::directoryLoaded, &app, &QCoreApplication::quit);
    QTimer::singleShot(10000, &app, &QCoreApplication::quit);
    model.setRootPath(QFileInfo(file).path());
    QGuiApplication::exec();
    const QModelIndex row = model.index(file);
    std::printf("size %s\n", qUtf8Printable(model.data(row.siblingAtColumn(1)).toString()));
    std::printf("date %s\n", qUtf8Printable(model.data(row.siblingAtColumn(3)).toString()));
    std::printf("number %s\n", qUtf8Printable(QLocale().toString(1234.5, 'f', 2)));
    std::printf("C runtime %s\n", std::setlocale(LC_ALL, nullptr));
    std::printf("LC_ALL %s\n", qEnvironmentVariableIsSet("LC_ALL") ? qgetenv("LC_ALL").constData() : "(none)");
    return 0;
}
