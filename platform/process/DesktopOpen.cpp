#include "platform/process/DesktopOpen.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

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

bool cannotStart(const DesktopOpen::Failed &failed)
{
    if (failed)
        failed({QStringLiteral("O programa xdg-open (pacote xdg-utils) não está instalado."), QString()});
    return false;
}

bool onApplicationThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && app->thread() == QThread::currentThread();
}

} // namespace

DesktopOpen::DesktopOpen(Failed failed)
    : QObject(QCoreApplication::instance())
    , m_failed(std::move(failed))
{
    // The program started under it (a browser, a viewer) inherits both outputs and may write
    // there for as long as it runs, after this program has ended too: files, never a pipe
    // whose closing would end it.
    m_process.setStandardOutputFile(QProcess::nullDevice());
    if (m_errors.open())
        m_process.setStandardErrorFile(m_errors.fileName());
    connect(&m_process, &QProcess::finished, this, &DesktopOpen::finished);
    m_window.setSingleShot(true);
    m_window.setInterval(HandOverWindow);
    connect(&m_window, &QTimer::timeout, this, [this] { stopWatching(); });
}

DesktopOpen::~DesktopOpen()
{
    // The program ends with xdg-open still waiting for what it started: that stays.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.disconnect(this);
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool DesktopOpen::start(const QString &target, Failed failed, Report report)
{
    if (!failed || !onApplicationThread())
        return QProcess::startDetached(XdgOpen, {target}) || cannotStart(failed);
    bool refused = false;
    if (report == Report::BeforeAnswer)
        failed = [&refused, told = std::move(failed)](const ToolFailure &failure) {
            refused = true;
            told(failure);
        };
    auto *run = new DesktopOpen(std::move(failed));
    run->m_process.start(XdgOpen, {target});
    if (!run->m_process.waitForStarted()) {
        const Failed told = run->stopWatching();
        delete run;
        return cannotStart(told);
    }
    if (report == Report::Later) {
        run->m_window.start();
        return true;
    }
    // An end within the window is reported inside the wait (finished); past it the target
    // has its program.
    if (!run->m_process.waitForFinished(HandOverWindow))
        run->stopWatching();
    return !refused;
}

QString DesktopOpen::lastErrorLine()
{
    // Its last line says why; the lines before name each browser it tried in vain.
    m_errors.seek(qMax<qint64>(0, m_errors.size() - KeptErrorText));
    return QString::fromLocal8Bit(m_errors.readAll()).trimmed().section(u'\n', -1).trimmed();
}

DesktopOpen::Failed DesktopOpen::stopWatching()
{
    m_window.stop();
    return std::exchange(m_failed, nullptr);
}

void DesktopOpen::finished(int exitCode, QProcess::ExitStatus status)
{
    deleteLater();
    const Failed report = stopWatching();
    if (!report || (status == QProcess::NormalExit && exitCode == 0))
        return;
    report(explainToolFailure(XdgOpenFailures, exitCode, lastErrorLine(),
                              QStringLiteral("A área de trabalho não conseguiu abri-lo (xdg-open, código %1).").arg(exitCode)));
}

} // namespace orv
