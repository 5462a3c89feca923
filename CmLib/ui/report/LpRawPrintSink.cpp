#include "CmLib/ui/report/LpRawPrintSink.h"

#include "CmLib/ui/report/OutputError.h"

#include <QtCore/QProcess>

namespace orv::report {

namespace {

constexpr int lpTimeoutMs = 60000;

} // namespace

bool LpRawPrintSink::send(const QByteArray &bytes, const QString &jobTitle, QString *error)
{
    QStringList arguments{QStringLiteral("-o"), QStringLiteral("raw")};
    if (!m_queue.isEmpty())
        arguments << QStringLiteral("-d") << m_queue;
    if (!jobTitle.isEmpty())
        arguments << QStringLiteral("-t") << jobTitle;
    QProcess lp;
    lp.start(m_program, arguments);
    if (!lp.waitForStarted(lpTimeoutMs))
        return failWith(error, QStringLiteral("Não foi possível iniciar %1: %2").arg(m_program, lp.errorString()));
    lp.write(bytes);
    lp.closeWriteChannel();
    if (!lp.waitForFinished(lpTimeoutMs)) {
        lp.kill();
        lp.waitForFinished();
        return failWith(error, QStringLiteral("%1 não terminou.").arg(m_program));
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        return failWith(error, QStringLiteral("A impressão falhou (%1, código %2): %3")
                               .arg(m_program)
                               .arg(lp.exitCode())
                               .arg(QString::fromLocal8Bit(lp.readAllStandardError()).trimmed()));
    return true;
}


} // namespace orv::report
