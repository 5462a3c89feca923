/*
 * Prints raw bytes by running the lp program once for each job and feeding it through standard
 * input. send builds the arguments, starts lp, writes the bytes, closes the input and waits for
 * the end, blocking the caller meanwhile. Failures to start and refusals by lp pass through
 * refused, which splits them into a text for the user and a line for the log.
 */
#include "CmLib/ui/report/LpRawPrintSink.h"

#include "CmLib/core/framework/ProgramLog.h"
#include "CmLib/ui/report/OutputError.h"
#include "platform/process/ToolFailure.h"

#include <QtCore/QProcess>

namespace orv::report {

namespace {

// Applies to the start and to the finish separately, so a call can wait for both in turn.
constexpr int lpTimeoutMs = 60000;

// What lp says when it refuses a job, and what that means to the user.
constexpr KnownToolFailure LpFailures[] = {
    {-1, u"No default destination", u"Não há impressora padrão definida neste computador."},
    {-1, u"does not exist", u"A impressora escolhida não existe neste computador."},
    {-1, u"not accepting jobs", u"A impressora escolhida não está aceitando impressões."},
    {-1, u"Unable to connect", u"O serviço de impressão deste computador não está respondendo."},
};

// The user's words in the message, lp's own in the program's log.
bool refused(QString *error, const ToolFailure &failure)
{
    if (!failure.said.isEmpty())
        writeProgramLog(QStringLiteral("Impressão não aceita: ") + failure.said);
    return failWith(error, failure.reason);
}

} // namespace

bool LpRawPrintSink::send(const QByteArray &bytes, const QString &jobTitle, QString *error)
{
    // Arguments go as a list, without a shell, so a job title with blanks or quotes stays one
    // argument.
    QStringList arguments{QStringLiteral("-o"), QStringLiteral("raw")};
    if (!m_queue.isEmpty())
        arguments << QStringLiteral("-d") << m_queue;
    if (!jobTitle.isEmpty())
        arguments << QStringLiteral("-t") << jobTitle;
    QProcess lp;
    lp.start(m_program, arguments);
    if (!lp.waitForStarted(lpTimeoutMs))
        return refused(error, {QStringLiteral("O programa de impressão (%1, pacote cups-client) não está instalado.").arg(m_program),
                               lp.errorString()});
    lp.write(bytes);
    // lp reads its input to the end; without this close it would go on waiting for more and run
    // into the timeout.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(lpTimeoutMs)) {
        // The second wait lets the killed process end before the QProcess object is destroyed.
        lp.kill();
        lp.waitForFinished();
        return failWith(error, QStringLiteral("O programa de impressão (%1) não terminou.").arg(m_program));
    }
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        return refused(error, explainToolFailure(LpFailures, lp.exitCode(),
                                                 QString::fromLocal8Bit(lp.readAllStandardError()).trimmed(),
                                                 QStringLiteral("A impressão não foi aceita (%1, código %2).")
                                                     .arg(m_program)
                                                     .arg(lp.exitCode())));
    return true;
}

} // namespace orv::report
