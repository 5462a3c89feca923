#pragma once

#include <QtCore/QProcess>
#include <QtCore/QString>

#include <chrono>

namespace orv::test {

// Another program with a write of its own pending on a database (orv_firebird_peer
// --hold-write): a process of its own, as another station or a HotSync writing the database.
// The constructor waits, at most 30 s, until the program says its statement ran; its
// transaction then stays open until commit(), or at most `longest`: a test asserts that
// what it did came while the other still held its write (running()), however slow the
// machine. The destructor kills the program if it still runs (its write is then undone, as a
// killed program's).
class OtherProgramsWrite
{
public:
    OtherProgramsWrite(const QString &database, const QString &sql,
                       std::chrono::milliseconds longest = std::chrono::minutes(2));
    ~OtherProgramsWrite();

    OtherProgramsWrite(const OtherProgramsWrite &) = delete;
    OtherProgramsWrite &operator=(const OtherProgramsWrite &) = delete;

    // Its statement ran; otherwise why not.
    bool held() const { return m_held; }
    QString failure() const { return m_failure; }
    // Its transaction is still open: the program has not ended.
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    qint64 processId() const { return m_process.processId(); }
    // Tells the program to commit, and goes on at once: for a test whose code met the write
    // (its log said so) and now waits for it to end.
    void letGo();
    // Tells the program to commit and waits, at most 30 s, for it to end: true when it
    // committed; otherwise why not in failure().
    bool commit();

private:
    QProcess m_process;
    bool m_held = false;
    bool m_toldToGo = false;
    QString m_failure;
};

// Another program runs the statement and commits it at once: true when it went through;
// otherwise the engine's words in `failure`.
bool anotherProgramWrites(const QString &database, const QString &sql, QString *failure = nullptr);

} // namespace orv::test
