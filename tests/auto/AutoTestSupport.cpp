/*
 * Gives the updater's tests a Qt application, served programs to copy, gzip data, a bounded event
 * loop and a throwaway program folder. Constructing a Sandbox points two environment variables
 * into its temporary folder and installs a scripted message presenter. Destroying it stops the
 * service, ends the windows' processes, kills what still runs from the folder, and then puts the
 * old presenter and variables back. Those belong to the whole process, so sandboxes that overlap
 * must be destroyed in the reverse order of their creation.
 */
#include "tests/auto/AutoTestSupport.h"

#include "platform/process/CommandLine.h"
#include "platform/process/ProcessIdentity.h"
#include "platform/servicemanager/ServiceControlManager.h"
#include "platform/toplevelwindows/TopLevelWindows.h"
#include "tests/support/ModalWatchdog.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtWidgets/QApplication>

#include <zlib.h>

#include <csignal>
#include <stdexcept>

#include <gtest/gtest.h>

namespace autotest {

void ensureApplication()
{
    // QApplication keeps references to argc and argv as long as it lives, hence the static
    // storage.
    static int argc = 1;
    static char name[] = "test_auto";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        // Not deleted here: one application serves the tests of the whole process, and the check
        // above makes later calls do nothing.
        new QApplication(argc, argv);
        orv::test::watchModalWindows();
    }
}

QString servedProgram(const QString &version, const QString &name)
{
    return QStringLiteral(SERVED_PROGRAMS "/v%1/%2").arg(QString(version).replace(u'.', u'_'), name);
}

QByteArray gzip(const QByteArray &bytes)
{
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer in place of its own
    // format.
    deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound covers the worst case, so the single deflate call with Z_FINISH can complete
    // without a loop; total_out then gives the length to cut back to.
    QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(bytes.size()))) + 64, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.truncate(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    return out;
}

QByteArray readFile(const QString &fileName)
{
    QFile f(fileName);
    // A file that cannot be opened and an empty one both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool copyProgram(const QString &from, const QString &to)
{
    // QFile::copy refuses to overwrite, so an earlier copy has to go first. Should the removal
    // fail, the copy fails as well and the answer is false.
    QFile::remove(to);
    // The copy gets the owner's write and execute rights even where the served file lacks them.
    return QFile::copy(from, to)
        && QFile::setPermissions(to, QFile::permissions(from) | QFile::ExeOwner | QFile::WriteOwner);
}

bool runUntil(const std::function<bool()> &condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    // Asked once more after the loop, so a condition met in the last round counts even if the time
    // ran out. The condition is therefore evaluated at least twice and must bear repeated calls.
    return condition();
}

namespace {

void killProgramsRunningFrom(const QString &folder)
{
    // canonicalPath resolves symbolic links, to match executables given by their real path; the
    // closing slash keeps a neighbour such as "programas2" from matching "programas".
    const QString prefix = QDir(folder).canonicalPath() + u'/';
    for (const orv::ProcessIdentity &process : orv::ProcessIdentity::all()) {
        if (process.executable().startsWith(prefix)) {
            ::kill(static_cast<pid_t>(process.pid), SIGKILL);
            // The kill takes effect a little later, so up to 3 seconds are allowed for each
            // process to disappear.
            QDeadlineTimer deadline(3000);
            while (process.isAlive() && !deadline.hasExpired())
                QThread::msleep(10);
        }
    }
}

} // namespace

Sandbox::Sandbox()
{
    // The sandbox ends every program that runs from its folder: without a temporary folder of
    // its own that would be the working folder, and whatever runs from there.
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder for the updater's sandbox: " + m_dir.errorString().toStdString());
    ensureApplication();
    QDir().mkpath(folder());
    // Index 0 holds the services' variable and index 1 the windows'; the destructor puts them back
    // by the same indexes.
    m_previousEnv[0] = qgetenv("ORV_SERVICES_HOME");
    m_previousEnv[1] = qgetenv("ORV_WINDOWS_HOME");
    qputenv("ORV_SERVICES_HOME", m_dir.filePath(QStringLiteral("services")).toLocal8Bit());
    qputenv("ORV_WINDOWS_HOME", m_dir.filePath(QStringLiteral("windows")).toLocal8Bit());
    m_previousMessages = orv::MessagePresenter::install(messages);
}

Sandbox::~Sandbox()
{
    // Nothing this test started stays running: services by their manager, windows by their
    // quit message.
    if (auto scm = orv::ServiceControlManager::open()) {
        if (auto service = scm->openService(QStringLiteral("service_zelk")))
            service->stop();
    }
    while (auto window = orv::TopLevelWindows::findWindow(QStringLiteral("TfrmMain"))) {
        orv::TopLevelWindows::postQuitMessage(*window);
        QDeadlineTimer deadline(3000);
        while (window->process.isAlive() && !deadline.hasExpired())
            QThread::msleep(10);
        // A process that outlives its 3 seconds would have its window found again on each round,
        // so the loop stops here and leaves it to the kill below.
        if (window->process.isAlive())
            break;
    }
    // And whatever else still runs from the folder: a program the updater started again just
    // before the test ended has perhaps no window yet, and it would keep the test runner's
    // output open after the test.
    killProgramsRunningFrom(folder());
    orv::MessagePresenter::install(m_previousMessages);
    qputenv("ORV_SERVICES_HOME", m_previousEnv[0]);
    qputenv("ORV_WINDOWS_HOME", m_previousEnv[1]);
}

void Sandbox::defineWebServerService() const
{
    // ASSERT_TRUE leaves just this function: the failure is recorded, but the calling code goes
    // on. The registered command line points into the sandbox folder, so serv_zelk has to be
    // copied there before the service is started.
    auto scm = orv::ServiceControlManager::open();
    ASSERT_TRUE(scm);
    ASSERT_TRUE(scm->createService(QStringLiteral("service_zelk"), orv::joinCommandLine({path(QStringLiteral("serv_zelk"))})));
}

} // namespace autotest
