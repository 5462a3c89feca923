/*
 * Redirects the desktop program's folder, registry and desktop state into a temporary directory by
 * way of environment variables. The constructor sets them, and the programs started by runTool()
 * inherit them, so an object must exist before anything reads that state. The other methods read
 * back the files those programs leave, or use the registry and the hotsync tool. Because the
 * environment belongs to the whole process, two objects at a time would overwrite each other's
 * settings.
 */
#include "tests/app/common/ProgramFolder.h"

#include "platform/registry/Registry.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

namespace {

const QString serversKey = QStringLiteral("\\Software\\OrvSolutions\\Servers");

} // namespace

ProgramFolder::ProgramFolder()
    : m_oldPath(qgetenv("PATH"))
{
    QDir().mkpath(folder());
    QDir().mkpath(desktopHome());
    qputenv("ORV_PROGRAM_DIR", QFile::encodeName(folder()));
    qputenv("ORV_REGISTRY_FILE", QFile::encodeName(registryFile()));
    qputenv("ZAZA_DESKTOP_HOME", QFile::encodeName(desktopHome()));
    // The build's folder goes in front, so its programs are found before others of the same name.
    qputenv("PATH", QByteArray(ORV_TEST_BIN_DIR) + ':' + m_oldPath);
    qputenv("ZAZA_DESKTOP_ANSWERS", QFile::encodeName(m_dir.filePath(QStringLiteral("answers.txt"))));
    qputenv("ZAZA_DESKTOP_ANSWER_TIMEOUT", "0");
    qputenv("ZAZA_DESKTOP_SHELL", QFile::encodeName(m_dir.filePath(QStringLiteral("shell.txt"))));
}

ProgramFolder::~ProgramFolder()
{
    qunsetenv("ORV_PROGRAM_DIR");
    qunsetenv("ORV_REGISTRY_FILE");
    qunsetenv("ZAZA_DESKTOP_HOME");
    qunsetenv("ZAZA_DESKTOP_ANSWERS");
    qunsetenv("ZAZA_DESKTOP_ANSWER_TIMEOUT");
    qunsetenv("ZAZA_DESKTOP_SHELL");
    // PATH gets its earlier value back, whereas the variables above are simply removed.
    qputenv("PATH", m_oldPath);
}

// The trailing slash matters: file() appends a name directly, giving for example
// ".../program/Log/Zaza.log".
QString ProgramFolder::folder() const { return m_dir.path() + QStringLiteral("/program/"); }
QString ProgramFolder::desktopHome() const { return m_dir.path() + QStringLiteral("/desktop"); }
QString ProgramFolder::registryFile() const { return m_dir.path() + QStringLiteral("/registry.ini"); }

QStringList ProgramFolder::conduitWindows() const
{
    QFile log(m_dir.filePath(QStringLiteral("answers.txt.log")));
    // No log file means that no window was recorded, which reads as an empty list.
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList ProgramFolder::shellRequests() const
{
    QFile file(m_dir.filePath(QStringLiteral("shell.txt")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                          : QStringList();
}

QString ProgramFolder::startupLog() const
{
    QFile log(file(QStringLiteral("Log/Zaza.log")));
    return log.open(QIODevice::ReadOnly) ? orv::fromWindows1252(log.readAll()) : QString();
}

QString ProgramFolder::buildProgram(const QString &name)
{
    return QStringLiteral(ORV_TEST_BIN_DIR "/") + name;
}

QString ProgramFolder::runTool(const QString &program, const QStringList &arguments, int *exitCode) const
{
    QProcess process;
    process.start(buildProgram(program), arguments);
    // False after a crash, after 30 seconds, and also when the program could not be started. All
    // three give -1, because exitCode() means something only after a normal exit.
    const bool ended = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit;
    if (exitCode)
        *exitCode = ended ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

void ProgramFolder::installHotSync(const QStringList &users) const
{
    // A step that fails is named here, not met later as files that were never queued.
    const auto step = [this](const QStringList &arguments) {
        int exitCode = -1;
        const QString out = runTool(QStringLiteral("hotsync"), arguments, &exitCode);
        if (exitCode != 0)
            ADD_FAILURE() << "hotsync " << arguments.join(u' ').toStdString() << " ended with " << exitCode << ": "
                          << out.toStdString();
    };
    step({QStringLiteral("setup")});
    for (const QString &user : users)
        step({QStringLiteral("adduser"), user});
}

QStringList ProgramFolder::queued(const QString &user) const
{
    // Sorted by name, so tests can compare the list without depending on the order of the
    // directory.
    return QDir(desktopHome() + u'/' + user + QStringLiteral("/Install")).entryList(QDir::Files, QDir::Name);
}

QStringList ProgramFolder::conduits() const
{
    return runTool(QStringLiteral("hotsync"), {QStringLiteral("conduits")}).split(u'\n', Qt::SkipEmptyParts);
}

QString ProgramFolder::serversValue(const QString &name) const
{
    orv::Registry registry;
    // A key that cannot be opened reads as an empty string, so callers cannot tell it from an
    // empty value.
    return registry.openKeyReadOnly(serversKey) ? registry.readString(name) : QString();
}

void ProgramFolder::setServersValue(const QString &name, const QString &value) const
{
    orv::Registry registry;
    registry.openKey(serversKey, true);
    registry.writeString(name, value);
}
