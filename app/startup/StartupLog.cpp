#include "app/startup/StartupLog.h"

#include "CmLib/core/framework/IOrvSystem.h"
#include "CmLib/core/framework/OrvSystemSingleton.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cstdio>

QString StartupLog::FileName()
{
    return TOrvSystemSingleton::GetSystem()->GetExeFolder() + u"Log/" + QCoreApplication::applicationName() + u".log";
}

void StartupLog::Write(const QString &text)
{
    QString line = orv::formatDateTime(u"c", orv::now()) + u' ' + text;
    line.replace(u'\n', u' ').remove(u'\r');
    QFile file(FileName());
    const bool written = QDir().mkpath(QFileInfo(file).path()) && file.open(QIODevice::Append)
                         && file.write(orv::toWindows1252(QString(line + u"\r\n"))) >= 0 && file.flush();
    if (!written) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(QCoreApplication::applicationName()), qUtf8Printable(text));
        std::fflush(stderr);
    }
}
