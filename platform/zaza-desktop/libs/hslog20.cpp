// The HotSync log: one line per entry in the sync user's HotSync.log (activity, tab, text),
// or in the root folder's when no sync is running.

#include "platform/zaza-desktop/common/DesktopState.h"
#include "platform/zaza-desktop/common/FaultInjection.h"
#include "platform/zaza-desktop/common/Unsupported.h"

#include "platform/rtl/Windows1252.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>

using orv::zaza::DesktopState;

// Appends one entry to the log and closes the file again, so no state is carried from one call to
// the next. The line is built as activity number, tab, optional date and time, then the text
// turned from Windows-1252 into UTF-8; activity 3 with "Done" and no time gives "3", a tab and
// "Done". A null text leaves that part empty.
extern "C" int32_t LogAddEntry(const char *text, int32_t activity, int32_t timeStamp)
{
    return orv::zaza::guarded("LogAddEntry", [&]() -> int32_t {
        const auto user = DesktopState::syncUser();
        const QString path = user ? DesktopState::logFile(*user)
                                  : DesktopState::rootFolder() + QStringLiteral("/HotSync.log");
        // Opening for append creates a missing file but not a missing folder.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::Append | QIODevice::Text))
            return ZAZA_ERR_GENERIC;
        QString line = QString::number(activity) + u'\t';
        // Used only as a yes or no: the time written is the current one.
        if (timeStamp)
            line += QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss ")) ;
        line += text ? orv::fromWindows1252(text) : QString();
        file.write(line.toUtf8() + '\n');
        return ZAZA_OK;
    });
}

ZAZA_UNSUPPORTED(LogInit)
ZAZA_UNSUPPORTED(LogUnInit)
ZAZA_UNSUPPORTED(LogSaveLog)
ZAZA_UNSUPPORTED(LogGetWorkFileName)
ZAZA_UNSUPPORTED(LogBuildRemoteLog)
ZAZA_UNSUPPORTED(LogTestCounters)
ZAZA_UNSUPPORTED(LogCloseLog)
