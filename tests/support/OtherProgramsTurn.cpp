/*
 * Lets a test meet a second process that holds, or asks for, the turn on a file. The constructor
 * returns once the helper program reports "held", or with the reason in m_failure; the destructor
 * ends a helper still running. anotherProgramGetsTheTurn() runs the helper once and reads the
 * answer from its exit code.
 */
#include "tests/support/OtherProgramsTurn.h"

#include <gtest/gtest.h>

namespace orv::test {

OtherProgramsTurn::OtherProgramsTurn(const QString &file, std::chrono::milliseconds hold)
{
    m_process.start(QStringLiteral(ORV_FIREBIRD_PEER),
                    {QStringLiteral("--hold"), file, QStringLiteral("10000"), QString::number(hold.count())});
    if (!m_process.waitForStarted(10000)) {
        m_failure = QStringLiteral("the program holding the turn did not start: ") + m_process.errorString();
        return;
    }
    // "waiting" first when another program holds the turn.
    for (QByteArray line; !m_held && (m_process.canReadLine() || m_process.waitForReadyRead(10000));) {
        // New output may be only part of a line, so nothing is read until a whole one is there.
        if (!m_process.canReadLine())
            continue;
        line = m_process.readLine().trimmed();
        m_held = line == "held";
    }
    if (!m_held)
        m_failure = QStringLiteral("the other program did not get the turn within 10 s: ")
            + QString::fromLocal8Bit(m_process.readAllStandardError());
}

OtherProgramsTurn::~OtherProgramsTurn()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool OtherProgramsTurn::ended(std::chrono::milliseconds within)
{
    // The state is asked first because waitForFinished() returns false for a process that has
    // already ended.
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(int(within.count()));
}

bool anotherProgramGetsTheTurn(const QString &file)
{
    QProcess other;
    other.start(QStringLiteral(ORV_FIREBIRD_PEER), {QStringLiteral("--turn"), file, QStringLiteral("300")});
    const bool ended = other.waitForStarted(10000) && other.waitForFinished(10000);
    if (!ended) {
        other.kill();
        other.waitForFinished(5000);
        ADD_FAILURE() << "the program asking for the turn did not end within 10 s";
    }
    return ended && other.exitCode() == 0;
}

} // namespace orv::test
