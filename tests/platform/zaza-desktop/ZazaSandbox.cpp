/*
 * Runs the build's programs against a throwaway desktop home and hands back what they printed. The
 * constructor makes the home and work folders inside one temporary directory and exports the home
 * to this process; run() then gives the same home to the child, so both sides share state through
 * that folder.
 */
#include "tests/platform/zaza-desktop/ZazaSandbox.h"

#include "platform/zaza-desktop/common/DesktopState.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>

namespace orv::test {

ZazaSandbox::ZazaSandbox()
{
    QDir().mkpath(home());
    QDir().mkpath(work());
    qputenv("ZAZA_DESKTOP_HOME", home().toUtf8());
}

QString ZazaSandbox::home() const { return m_dir.path() + QStringLiteral("/home"); }
QString ZazaSandbox::work() const { return m_dir.path() + QStringLiteral("/work"); }
QString ZazaSandbox::programFolder() { return QStringLiteral(ORV_TEST_BIN_DIR); }

void ZazaSandbox::addUser(const QString &name) const
{
    zaza::DesktopState::addUser(name);
}

ProgramRun ZazaSandbox::run(const QString &program, const QStringList &arguments,
                            const QStringList &extraEnvironment) const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZAZA_DESKTOP_HOME"), home());
    // Only the first '=' splits a pair, so "A=b=c" sets A to "b=c". These come last and can
    // override ZAZA_DESKTOP_HOME.
    for (const QString &pair : extraEnvironment)
        env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(work());
    process.start(programFolder() + u'/' + program, arguments);
    ProgramRun result;
    // Also false when the program could not start, which then reads "did not finish" with exitCode
    // -1.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("did not finish");
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

} // namespace orv::test
