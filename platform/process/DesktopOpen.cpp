/*
 * Hands a target to xdg-open, either unwatched or through a DesktopOpen object that holds the
 * process, its error file and both callbacks. The static start() chooses the way, and ended()
 * turns the exit code and the last error line into one report. A watched object frees itself:
 * start() deletes it when the launch fails, otherwise ended() does once the process is over.
 */
#include "platform/process/DesktopOpen.h"

#include "platform/process/GuiPlatform.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

#include <utility>

namespace orv {

namespace {

constexpr qsizetype KeptErrorText = 2000;
const auto XdgOpen = QStringLiteral("xdg-open");

// xdg-open's exit codes, as its manual gives them.
constexpr KnownToolFailure XdgOpenFailures[] = {
    {1, u"", u"O pedido não foi entendido pela área de trabalho."},
    {2, u"", u"O arquivo não existe."},
    {3, u"", u"Não há programa instalado para abrir esse tipo de arquivo ou endereço."},
    {4, u"", u"O programa que abre esse tipo de arquivo ou endereço não pôde ser iniciado."},
};

DesktopOpen::Outcome cannotStart(const DesktopOpen::Failed &failed)
{
    if (failed)
        failed({QStringLiteral("O programa xdg-open (pacote xdg-utils) não está instalado."), QString()});
    return DesktopOpen::Outcome::Refused;
}

// Nobody to tell: started apart from this program (the system reaps it), its outputs off
// this program's.
bool startUnwatched(const QString &target)
{
    QProcess process;
    process.setProgram(XdgOpen);
    process.setArguments({target});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace

DesktopOpen::DesktopOpen(Failed failed, Opened opened)
    : QObject(QCoreApplication::instance())
    , m_failed(std::move(failed))
    , m_opened(std::move(opened))
{
    // The file has a name only once it is open, and start() passes that name on for the tool's
    // error output.
    m_errors.open();
}

DesktopOpen::Outcome DesktopOpen::start(const QString &target, Failed failed, Report report, Opened opened)
{
    // The end is heard through this thread's event loop and the object is a child of the
    // application, so watching needs the application's thread. Elsewhere `failed` hears only of a
    // failed launch.
    if (!failed || !onApplicationThread())
        return startUnwatched(target) ? Outcome::HandedOver : cannotStart(failed);
    bool refused = false;
    // The wrapper refers to a local of this call, so it must be dropped before start() returns;
    // stopWatching() does that on a timeout.
    if (report == Report::BeforeAnswer)
        failed = [&refused, told = std::move(failed)](const ToolFailure &failure) {
            refused = true;
            told(failure);
        };
    const QString program = QStandardPaths::findExecutable(XdgOpen);
    auto *run = new DesktopOpen(std::move(failed), std::move(opened));
    if (program.isEmpty()
        || !run->m_process.start(program, {target}, run->m_errors.fileName(), [run](int exitCode) { run->ended(exitCode); })) {
        const Failed told = run->stopWatching();
        delete run;
        return cannotStart(told);
    }
    if (report == Report::Later)
        return Outcome::HandedOver;
    // An end within the wait is reported inside it (ended).
    if (run->m_process.waitForEnd(AnswerWait))
        return refused ? Outcome::Refused : Outcome::HandedOver;
    // The object lives on without callbacks, so that ended() can still delete it.
    run->stopWatching();
    return Outcome::Unanswered;
}

QString DesktopOpen::lastErrorLine()
{
    // Its last line says why; the lines before name each browser it tried in vain.
    m_errors.seek(qMax<qint64>(0, m_errors.size() - KeptErrorText));
    // Trimmed first, as a closing newline would leave the last section empty: "a\nb\n" gives "b".
    return QString::fromLocal8Bit(m_errors.readAll()).trimmed().section(u'\n', -1).trimmed();
}

DesktopOpen::Failed DesktopOpen::stopWatching()
{
    m_opened = nullptr;
    return std::exchange(m_failed, nullptr);
}

void DesktopOpen::ended(int exitCode)
{
    // Not deleted at once, because this runs inside a call of its own m_process.
    deleteLater();
    const Opened opened = std::exchange(m_opened, nullptr);
    const Failed report = stopWatching();
    if (!report)
        return;
    if (exitCode == 0) {
        if (opened)
            opened();
        return;
    }
    report(explainToolFailure(XdgOpenFailures, exitCode, lastErrorLine(),
                              QStringLiteral("A área de trabalho não conseguiu abri-lo (xdg-open, código %1).").arg(exitCode)));
}

} // namespace orv
