/*
 * Runs an Xvfb server for as long as the object lives. The constructor lets the server choose its
 * own display number and reads it from the server's output, leaving either the name or the reason
 * for its absence set; the destructor asks the server to end and kills it if it does not.
 */
#include "tests/support/XvfbDisplay.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QStandardPaths>

namespace orv::test {

XvfbDisplay::XvfbDisplay()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        m_unavailable = QStringLiteral("no Xvfb on the PATH (package xvfb)");
        return;
    }
    // The server writes its display's number on its output once it takes clients.
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-br"),
                              QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    // Part of a line may arrive first, so the wait repeats until a whole one can be read; a server
    // that has exited ends it early.
    for (const QDeadlineTimer deadline(30000); !m_process.canReadLine() && !deadline.hasExpired();) {
        if (!m_process.waitForReadyRead(int(deadline.remainingTime())) && m_process.state() != QProcess::Running)
            break;
    }
    bool ok = false;
    const int number = m_process.canReadLine() ? m_process.readLine().trimmed().toInt(&ok) : -1;
    if (ok)
        m_name = QStringLiteral(":%1").arg(number);
    else
        m_unavailable = QStringLiteral("Xvfb did not say its display within 30 s");
}

XvfbDisplay::~XvfbDisplay()
{
    // Also the case when Xvfb was not found and nothing was started.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

} // namespace orv::test
