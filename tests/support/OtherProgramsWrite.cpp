/*
 * Runs one SQL statement in a second process, whose transaction stays open until it is released.
 * The constructor passes the database, the longest hold in milliseconds and the statement, then
 * reads the process's output for the line "held". A newline on its standard input releases it, and
 * a normal exit with code 0 counts as a commit. commit() goes through letGo(), so a test may call
 * letGo() first and collect the result later.
 */
#include "tests/support/OtherProgramsWrite.h"

#include <gtest/gtest.h>

#include <utility>

namespace orv::test {

namespace {

constexpr int StartBound = 30000;

} // namespace

OtherProgramsWrite::OtherProgramsWrite(const QString &database, const QString &sql, std::chrono::milliseconds longest)
{
    m_process.start(QStringLiteral(ORV_FIREBIRD_PEER),
                    {QStringLiteral("--hold-write"), database, QString::number(longest.count()), sql});
    if (!m_process.waitForStarted(StartBound)) {
        m_failure = QStringLiteral("the other program did not start: ") + m_process.errorString();
        return;
    }
    // Output may arrive as half a line or several lines at once, so buffered lines are used up
    // before the next wait.
    while (!m_held && (m_process.canReadLine() || m_process.waitForReadyRead(StartBound)))
        m_held = m_process.canReadLine() && m_process.readLine().trimmed() == "held";
    if (!m_held)
        m_failure = QStringLiteral("the other program's statement did not run within 30 s: ")
            + QString::fromLocal8Bit(m_process.readAllStandardError());
}

OtherProgramsWrite::~OtherProgramsWrite()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void OtherProgramsWrite::letGo()
{
    // The newline goes out once, however often letGo() and commit() are called.
    if (std::exchange(m_toldToGo, true))
        return;
    m_process.write("\n");
    m_process.waitForBytesWritten(StartBound);
    m_process.closeWriteChannel();
}

bool OtherProgramsWrite::commit()
{
    letGo();
    // waitForFinished() also returns false for a process that has already ended, so the state is
    // asked first; otherwise an early commit would look like a timeout.
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(StartBound)) {
        m_failure = QStringLiteral("the other program did not commit within 30 s");
        return false;
    }
    m_failure += QString::fromLocal8Bit(m_process.readAllStandardError());
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

bool anotherProgramWrites(const QString &database, const QString &sql, QString *failure)
{
    QProcess other;
    other.start(QStringLiteral(ORV_FIREBIRD_PEER), {QStringLiteral("--hold-write"), database, QStringLiteral("0"), sql});
    const bool ended = other.waitForStarted(StartBound) && other.waitForFinished(StartBound);
    if (!ended) {
        other.kill();
        other.waitForFinished(5000);
        ADD_FAILURE() << "the other program writing did not end within 30 s";
        return false;
    }
    if (failure)
        *failure = QString::fromLocal8Bit(other.readAllStandardError()).trimmed();
    return other.exitStatus() == QProcess::NormalExit && other.exitCode() == 0;
}

} // namespace orv::test
