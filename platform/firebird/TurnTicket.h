#pragma once

#include <chrono>
#include <cstdint>

namespace orv {

// A place in the line in which the programs sharing an embedded database get its write turn
// (WriteTurn), first come, first served, however many they are.
//
// The lines of the databases in use live in one small table in the lock folder, which every
// program of a database shares (LockFolderClaim sees to that), mapped into each program: a row
// per database file, with the ticket the next program to ask gets and the ticket served now. A
// row whose line is empty is given to another database. A ticket's slot, a byte of the
// database file, is locked while the ticket waits or its turn lasts, so the ticket of a program
// that died is passed over. Waiters sleep on the served ticket and the one that lets go wakes
// them, so a turn is handed on at once.
class TurnTicket
{
public:
    // Takes a ticket in the line of the database file open at `fd`, whose slot is locked through
    // that description: it must stay open until the ticket is passed or leaves. When no line
    // can be had the ticket is unordered: always served, the turn going to whoever asks first.
    explicit TurnTicket(int fd);
    ~TurnTicket();   // leaves the line, when the ticket was neither passed nor left
    TurnTicket(TurnTicket &&other) noexcept;
    TurnTicket &operator=(TurnTicket &&) = delete;
    TurnTicket(const TurnTicket &) = delete;
    TurnTicket &operator=(const TurnTicket &) = delete;

    bool ordered() const { return m_row != nullptr; }
    // Whether the turn is this ticket's now. A ticket ahead whose program is gone is passed
    // over on the way.
    bool served();
    // Sleeps until the served ticket moves on, at most `atMost`.
    void awaitNext(std::chrono::microseconds atMost) const;
    // The turn this ticket had is over: the next ticket is served, its waiter woken.
    void pass();
    // Out of the line without a turn (given up): the next ticket is served if this one was.
    void leave();

    struct Row;

private:
    // The served ticket `gone` belongs to a program that is gone, or left the line: the next
    // one is served. False when it was not so after all.
    bool passOver(std::uint32_t gone);

    int m_fd = -1;
    Row *m_row = nullptr;     // null: unordered
    std::uint32_t m_ticket = 0;
    bool m_done = false;
};

} // namespace orv
