/*
 * Adds one dated line per call to the program's log, creating its folder when needed, with the
 * error output as the fallback.
 */
#include "app/startup/StartupLog.h"

#include "CmLib/core/framework/IOrvSystem.h"
#include "CmLib/core/framework/OrvSystemSingleton.h"
#include "platform/rtl/AppendFile.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <cstdio>

QString StartupLog::FileName()
{
    return TOrvSystemSingleton::GetSystem()->GetExeFolder() + u"Log/" + QCoreApplication::applicationName() + u".log";
}

void StartupLog::Write(const QString &text)
{
    QString line = orv::formatDateTime(u"c", orv::now()) + u' ' + text;
    // Line breaks inside the text would split the entry, so "a\r\nb" is logged as "a b".
    line.replace(u'\n', u' ').remove(u'\r');
    const QString path = FileName();
    // The append is tried only once the folder exists; mkpath also succeeds when it was already
    // there.
    const bool written = QDir().mkpath(QFileInfo(path).path())
                         && orv::appendFile(path, orv::toWindows1252(QString(line + u"\r\n")));
    if (!written) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(QCoreApplication::applicationName()), qUtf8Printable(text));
        // The flush gets the line out even if the program ends right after it.
        std::fflush(stderr);
    }
}
