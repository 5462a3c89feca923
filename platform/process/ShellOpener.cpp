/*
 * Sends shell requests to the installed opener, which ProcessService provides. The real one checks
 * the verb, starts the file itself when findProgram() finds something executable, and leaves the
 * rest to DesktopOpen. Its own refusals go through refuse(); those of the desktop reach `failed`
 * directly from DesktopOpen.
 */
#include "platform/process/ShellOpener.h"

#include "platform/process/CommandLine.h"
#include "platform/process/DesktopOpen.h"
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
    // A scheme of one letter is taken for a Windows drive, as in "C:/a.txt"; "mailto:" and the
    // like count as web addresses.
    return url.isValid() && url.scheme().size() > 1 && !url.isLocalFile();
}

// Always false, so that a caller can return it straight away or put it after a failed start with
// ||.
bool refuse(const ShellRequest &request, const QString &reason)
{
    if (request.failed)
        request.failed({reason, QString()});
    return false;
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
        return refuse(request, QStringLiteral("A ação \"%1\" não é conhecida.").arg(request.verb));
    if (!isWebAddress(request.file)) {
        const QString program = findProgram(request.file);
        if (!program.isEmpty()) {
            // The first token is split by the rules for a program name, so a dummy "x" takes that
            // place and is removed again; the parameters then all follow the argument rules.
            QStringList args = splitCommandLine(QString(u"x " + request.parameters));
            args.removeFirst();
            return QProcess::startDetached(program, args)
                   || refuse(request, QStringLiteral("O programa %1 não pôde ser iniciado.").arg(program));
        }
        if (!QFileInfo::exists(QString(request.file).replace(u'\\', u'/')))
            return refuse(request, QStringLiteral("O arquivo %1 não existe.").arg(request.file));
    }
    const DesktopOpen::Outcome outcome =
        DesktopOpen::start(request.file, request.failed,
                           request.reportBeforeAnswer ? DesktopOpen::Report::BeforeAnswer : DesktopOpen::Report::Later,
                           request.opened);
    // Unanswered still counts as handed over, so the answer below is true.
    if (outcome == DesktopOpen::Outcome::Unanswered && request.unanswered)
        request.unanswered();
    return outcome != DesktopOpen::Outcome::Refused;
}

bool shellExecute(const QString &verb, const QString &file, const QString &parameters)
{
    return ShellOpener::current()->open(ShellRequest{verb, file, parameters});
}

bool openUrl(const QString &address, std::function<void(const ToolFailure &failure)> failed, std::function<void()> opened)
{
    ShellRequest request{QStringLiteral("open"), address, QString(), std::move(failed)};
    request.opened = std::move(opened);
    return ShellOpener::current()->open(request);
}

} // namespace orv
