#include "platform/process/DesktopOpen.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtCore/QVariant>

#include <algorithm>
#include <utility>

namespace orv {

namespace {

constexpr qsizetype KeptErrorText = 2000;
constexpr int PendingCheck = 50;
const auto XdgOpen = QStringLiteral("xdg-open");
// Marks a watched open whose report may still come.
constexpr char ReportPending[] = "orvDesktopOpenReportPending";

bool cannotStart(const DesktopOpen::Failed &failed)
{
    if (failed)
        failed(QStringLiteral("O programa xdg-open (pacote xdg-utils) não pôde ser iniciado."));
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
    // The application started under it (a browser) inherits both outputs and may write there
    // for as long as it runs, after this program has ended too: files, never a pipe whose
    // closing would end it.
    m_process.setStandardOutputFile(QProcess::nullDevice());
    if (m_errors.open())
        m_process.setStandardErrorFile(m_errors.fileName());
    connect(&m_process, &QProcess::finished, this, &DesktopOpen::finished);
    m_window.setSingleShot(true);
    m_window.setInterval(ReportWindow);
    connect(&m_window, &QTimer::timeout, this, [this] { stopWatching(); });
    setProperty(ReportPending, true);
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

bool DesktopOpen::start(const QString &target, Failed failed)
{
    if (!failed || !onApplicationThread())
        return QProcess::startDetached(XdgOpen, {target}) || cannotStart(failed);
    auto *run = new DesktopOpen(std::move(failed));
    run->m_process.start(XdgOpen, {target});
    if (!run->m_process.waitForStarted()) {
        const Failed report = run->stopWatching();
        delete run;
        return cannotStart(report);
    }
    run->m_window.start();
    return true;
}

QString DesktopOpen::lastErrorLine()
{
    // Its last line says why; the lines before name each browser it tried in vain.
    m_errors.seek(qMax<qint64>(0, m_errors.size() - KeptErrorText));
    return QString::fromLocal8Bit(m_errors.readAll()).trimmed().section(u'\n', -1).trimmed();
}

void DesktopOpen::awaitReports()
{
    if (!reportsPending())
        return;
    QEventLoop loop;
    QTimer check;
    connect(&check, &QTimer::timeout, &loop, [&loop] {
        if (!reportsPending())
            loop.quit();
    });
    check.start(PendingCheck);
    QTimer::singleShot(ReportWindow + 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

bool DesktopOpen::reportsPending()
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    const QObjectList children = app->children();
    return std::any_of(children.begin(), children.end(),
                       [](const QObject *child) { return child->property(ReportPending).toBool(); });
}

DesktopOpen::Failed DesktopOpen::stopWatching()
{
    setProperty(ReportPending, false);
    return std::exchange(m_failed, nullptr);
}

void DesktopOpen::finished(int exitCode, QProcess::ExitStatus status)
{
    deleteLater();
    const Failed report = stopWatching();
    if (!report || (status == QProcess::NormalExit && exitCode == 0))
        return;
    const QString said = lastErrorLine();
    report(said.isEmpty() ? QStringLiteral("O xdg-open terminou com o código %1.").arg(exitCode) : said);
}

} // namespace orv
