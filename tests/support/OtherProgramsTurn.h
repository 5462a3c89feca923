#pragma once

#include <QtCore/QProcess>
#include <QtCore/QString>

#include <chrono>

namespace orv::test {

// Another program holding the write turn of an embedded database file for a while
// (orv_firebird_peer --hold), as a desktop program or a HotSync writing it does: a process of
// its own, so the turn is held as between programs. The constructor waits, at most 10 s,
// until the program says it holds the turn; the destructor ends it if it still runs.
class OtherProgramsTurn
{
public:
    OtherProgramsTurn(const QString &file, std::chrono::milliseconds hold);
    ~OtherProgramsTurn();

    OtherProgramsTurn(const OtherProgramsTurn &) = delete;
    OtherProgramsTurn &operator=(const OtherProgramsTurn &) = delete;

    // It said it holds the turn; otherwise why not.
    bool held() const { return m_held; }
    QString failure() const { return m_failure; }
    // Waits, at most the time given, for the program to let the turn go and end.
    bool ended(std::chrono::milliseconds within);

private:
    QProcess m_process;
    bool m_held = false;
    QString m_failure;
};

// Whether another program gets the write turn of the file within 300 ms (orv_firebird_peer
// --turn): it does not while a program holds it.
bool anotherProgramGetsTheTurn(const QString &file);

} // namespace orv::test
