#include "platform/process/ShellOpener.h"

#include "platform/process/CommandLine.h"
#include "platform/process/ProgramLookup.h"
#include "platform/rtl/ProcessService.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QUrl>

namespace orv {

namespace {

bool isWebAddress(const QString &file)
{
    const QUrl url(file);
    return url.isValid() && url.scheme().size() > 1 && !url.isLocalFile();
}

} // namespace

std::shared_ptr<ShellOpener> ShellOpener::current()
{
    return ProcessService<ShellOpener, DesktopShellOpener>::current();
}

std::shared_ptr<ShellOpener> ShellOpener::install(std::shared_ptr<ShellOpener> opener)
{
    return ProcessService<ShellOpener, DesktopShellOpener>::install(std::move(opener));
}

bool DesktopShellOpener::open(const ShellRequest &request)
{
    const QString verb = request.verb.toLower();
    if (!verb.isEmpty() && verb != u"open" && verb != u"runas")
        return false;
    if (!isWebAddress(request.file)) {
        const QString program = findProgram(request.file);
        if (!program.isEmpty()) {
            QStringList args = splitCommandLine(QString(u"x " + request.parameters));
            args.removeFirst();
            return QProcess::startDetached(program, args);
        }
        if (!QFileInfo::exists(QString(request.file).replace(u'\\', u'/')))
            return false;
    }
    return QProcess::startDetached(QStringLiteral("xdg-open"), {request.file});
}

bool shellExecute(const QString &verb, const QString &file, const QString &parameters)
{
    return ShellOpener::current()->open(ShellRequest{verb, file, parameters});
}

bool openUrl(const QString &address)
{
    return shellExecute(QStringLiteral("open"), address);
}

} // namespace orv
