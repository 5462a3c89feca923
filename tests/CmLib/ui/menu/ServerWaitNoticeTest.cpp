// A call of the main thread that waits for the database server shows so in a program of its
// own, started by the data layer's watch while the main thread is blocked, and ended once the
// call returns; a stopped local server is named as such.
#include "CmLib/ui/menu/ServerWaitNotice.h"
#include "platform/firebird/ClientCallWatch.h"
#include "platform/firebird/FirebirdEnvironment.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBSQL.h"
#include "platform/firebird/IBTransaction.h"
#include "platform/firebird/LocalServerFolder.h"
#include "platform/process/ProcessIdentity.h"
#include "tests/support/Eventually.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <signal.h>

namespace {

using namespace std::chrono_literals;
using orv::ClientCallWatch;

// What the watch told the notice, in order, and the notice program shown with each text.
struct Told
{
    std::mutex mutex;
    std::condition_variable changed;
    QStringList texts;
    QList<pid_t> processes;
    QStringList shownTexts;   // what each notice program was started with, once it showed

    // Waits, at most the bound, until `count` things were told.
    bool waitFor(qsizetype count, std::chrono::seconds bound)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, bound, [&] { return texts.size() >= count; });
    }
};

QString commandLineText(pid_t process)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(process));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> words = file.readAll().split('\0');
    return words.size() > 1 ? QString::fromUtf8(words[1]) : QString();
}

// A lock folder of the test's own, named in the environment before the first attachment: the
// server it stops holds up no other test. Once the test's connections are closed, the folder
// goes and its server ends with it.
class OwnLockFolder
{
public:
    OwnLockFolder() { m_chosen = QDir().mkpath(m_locks) && ::setenv("FIREBIRD_LOCK", QFile::encodeName(m_locks).constData(), 1) == 0; }
    ~OwnLockFolder()
    {
        orv::LocalServerFolder folder(m_locks);
        QString why;
        const pid_t server = folder.prepare(&why) ? folder.readServerPid() : 0;
        QDir(m_locks).removeRecursively();
        EXPECT_TRUE(server <= 0 || orv::test::eventually([server] { return !orv::ProcessIdentity::of(server); }, 30000))
            << "the server outlived its lock folder by 30 s";
    }
    bool chosen() const { return m_chosen; }

private:
    // The user's alone, as every folder above a lock folder must be.
    QTemporaryDir m_home;
    const QString m_locks = m_home.filePath(QStringLiteral("locks"));
    bool m_chosen = false;
};

} // namespace

TEST(ServerWaitNotice, AWaitForAStoppedLocalServerIsShownUntilTheCallReturns)
{
    if (!orv::test::serverHost().isEmpty())
        GTEST_SKIP() << "the local server of the lock folder only";
    const OwnLockFolder locks;
    ASSERT_TRUE(locks.chosen());
    orv::test::TemporaryFolder folder;
    const orv::test::TestDatabase db(folder);
    const std::unique_ptr<orv::IBDatabase> open = db.connect();
    orv::LocalServerFolder lock(orv::firebirdLockFolder());
    QString why;
    ASSERT_TRUE(lock.prepare(&why)) << why.toStdString();
    const pid_t server = lock.readServerPid();
    ASSERT_GT(server, 0);

    struct Case
    {
        const char *what;
        const char16_t *purpose;
        std::function<void()> call;
    };
    orv::IBTransaction transaction;
    transaction.setDefaultDatabase(open.get());
    transaction.startTransaction();
    orv::IBSQL select;
    select.setDatabase(open.get());
    select.setTransaction(&transaction);
    select.setSql(QStringLiteral("select count(*) from RDB$RELATIONS"));
    std::unique_ptr<orv::IBDatabase> second;
    const Case cases[] = {
        {"a statement on an open connection", u"ler ou gravar dados", [&] { select.execQuery(); }},
        {"an attachment", u"conectar-se ao banco de dados", [&] { second = db.connect(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        orv::ui::ServerWaitNotice notice(QStringLiteral(ORV_WAIT_NOTICE));
        Told told;
        ClientCallWatch::setNotice([&](const QString &text) {
            notice.tell(text);
            {
                const std::lock_guard guard(told.mutex);
                told.texts << text;
                told.processes << notice.process();
                told.shownTexts << (notice.shown() ? commandLineText(notice.process()) : QString());
            }
            told.changed.notify_all();
        });
        const auto quiet = qScopeGuard([] { ClientCallWatch::setNotice({}); });

        // The server runs again once the notice showed, or after the bound; on every way out.
        ASSERT_EQ(::kill(server, SIGSTOP), 0);
        const auto resume = qScopeGuard([server] { ::kill(server, SIGCONT); });
        bool shown = false;
        bool noticeRan = false;
        std::thread observer([&] {
            shown = told.waitFor(1, 60s);
            if (shown) {
                const std::lock_guard guard(told.mutex);
                noticeRan = told.processes[0] > 0 && ::kill(told.processes[0], 0) == 0;
            }
            ::kill(server, SIGCONT);
        });
        c.call();
        observer.join();
        ASSERT_TRUE(shown) << "no notice within 60 s of a call to the stopped server";
        ASSERT_TRUE(told.waitFor(2, 30s)) << "the notice was not ended within 30 s of the call's return";

        const std::lock_guard guard(told.mutex);
        ASSERT_EQ(told.texts.size(), 2);
        const QString text = told.texts[0];
        EXPECT_TRUE(text.startsWith(QStringLiteral("Aguardando o servidor do banco de dados…"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("(processo %1) está parado").arg(server))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf16(c.purpose))) << text.toStdString();
        EXPECT_TRUE(noticeRan) << "no notice program ran while the call waited";
        EXPECT_EQ(told.shownTexts[0], text) << "the notice's window did not show the text";
        // Over as the call returned: the notice program ended and was waited for.
        EXPECT_TRUE(told.texts[1].isEmpty());
        EXPECT_EQ(told.processes[1], 0);
        errno = 0;
        EXPECT_EQ(::kill(told.processes[0], 0), -1);
        EXPECT_EQ(errno, ESRCH);
    }
    EXPECT_TRUE(second && second->connected());
    EXPECT_TRUE(select.value(0).toInt() > 0);
}
