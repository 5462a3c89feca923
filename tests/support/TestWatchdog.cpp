// The last bound on every test: a test still running after its limit (ORV_TEST_WATCHDOG_SECONDS,
// 300 by default) fails there, named, instead of holding the run until ctest's own timeout,
// and the programs it started end with it. Every wait of a test has a bound of its own that
// names what it waited for; this one catches a wait that was missed. Linked as an object into
// every test program, so the listener registers itself.
#include "platform/process/ProcessIdentity.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>

namespace orv::test {

namespace {

using Clock = std::chrono::steady_clock;

std::chrono::seconds limitFromEnvironment()
{
    // Long enough for the slowest test of a sanitizer build on a loaded two-core machine;
    // short enough to end well inside ctest's own limit.
    const char *text = std::getenv("ORV_TEST_WATCHDOG_SECONDS");
    const long seconds = text ? std::strtol(text, nullptr, 10) : 0;
    return std::chrono::seconds(seconds > 0 ? seconds : 300);
}

// The processes this one started and that have not ended: a test's children would otherwise
// keep running, and keep the runner's output open, after the test program is gone.
void killChildren()
{
    const qint64 self = ::getpid();
    for (const orv::ProcessIdentity &process : orv::ProcessIdentity::all())
        if (process.parentPid() == self)
            ::kill(pid_t(process.pid), SIGKILL);
}

// Watches the running test from a thread of its own. Never destroyed: a test program that
// ends in the middle of a test (exit) leaves its thread waiting on it.
class Watchdog
{
public:
    void started(std::string test)
    {
        const std::lock_guard lock(m_mutex);
        m_test = std::move(test);
        m_deadline = Clock::now() + m_limit;
        m_running = true;
        if (!m_watching) {
            std::thread([this] { watch(); }).detach();
            m_watching = true;
        }
        m_changed.notify_all();
    }

    void ended()
    {
        const std::lock_guard lock(m_mutex);
        m_running = false;
        m_changed.notify_all();
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (!m_running) {
                m_changed.wait(lock);
                continue;
            }
            if (m_changed.wait_until(lock, m_deadline) == std::cv_status::timeout && m_running
                && Clock::now() >= m_deadline) {
                std::fprintf(stderr, "\nwatchdog: %s still running after %lld s; ended here\n", m_test.c_str(),
                             static_cast<long long>(m_limit.count()));
                std::fflush(stderr);
                killChildren();
                std::_Exit(124);
            }
        }
    }

    const std::chrono::seconds m_limit = limitFromEnvironment();
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_test;
    Clock::time_point m_deadline{};
    bool m_running = false;
    bool m_watching = false;
};

// The one watchdog of the program, held by a pointer of static storage: the leak checker
// sees it is still in use when the program ends, whatever gtest does with its listeners.
Watchdog &watchdog()
{
    static Watchdog *const instance = new Watchdog;
    return *instance;
}

class WatchdogListener : public testing::EmptyTestEventListener
{
public:
    void OnTestStart(const testing::TestInfo &test) override
    {
        watchdog().started(std::string(test.test_suite_name()) + '.' + test.name());
    }
    void OnTestEnd(const testing::TestInfo &) override { watchdog().ended(); }
};

[[maybe_unused]] const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new WatchdogListener);   // gtest owns it
    return true;
}();

} // namespace

} // namespace orv::test
