/*
 * Keeps a sync's account of time waited and halves undone, and words the reason when either runs
 * out. Waiting time is charged both to the protocol and to the sync as a whole. The clock and the
 * row wait come in from outside, so the arithmetic here needs no database.
 */
#include "conduit/WriteWait.h"
#include "conduit/SyncDatabase.h"

#include <algorithm>
#include <utility>

namespace orv::voda {
namespace {

struct Refusal
{
    const char16_t *text;   // %1 the protocol, %2 the bound
    long long bound;
};

} // namespace

// The lambda holds the database by reference, so the database must outlive this object.
WriteWait::WriteWait(SyncDatabase &database)
    : WriteWait(World{Clock::now, [&database](int protocolId, std::chrono::seconds longest) {
                          return database.awaitRows(QStringLiteral("select ID from PROTOCOLODIGI where ID = :ID with lock"),
                                                    {{"ID", protocolId}}, longest);
                      }})
{
}

WriteWait::WriteWait(World world)
    : m_world(std::move(world))
{
}

void WriteWait::reset()
{
    m_waited.clear();
    m_waitedInAll = {};
    m_tries = 0;
    m_lastProtocol = 0;
    m_spent = Spent::Nothing;
}

bool WriteWait::mayTryAgain(int protocolId)
{
    m_lastProtocol = protocolId;
    // With MostTries at 10, the first nine calls answer true and the tenth false.
    if (++m_tries < MostTries)
        return true;
    m_spent = Spent::Tries;
    return false;
}

bool WriteWait::waitFor(int protocolId)
{
    m_lastProtocol = protocolId;
    // A protocol not seen before starts at zero; one waited for earlier goes on from its former
    // total.
    Clock::duration &waited = m_waited[protocolId];
    for (;;) {
        // With 12 s spent on this protocol and 28 s in all, min(3, 2) leaves 2 s.
        const Clock::duration left = std::min<Clock::duration>(LongestForOne - waited, LongestInAll - m_waitedInAll);
        if (left <= Clock::duration::zero()) {
            m_spent = waited >= LongestForOne ? Spent::ForOne : Spent::InAll;
            return false;
        }
        // The engine tells the other's commit and its own time-out alike, and counts the time in
        // whole seconds, ending it up to one early: a wait not given the rows waits again, the
        // time measured here deciding.
        const Clock::time_point start = m_world.now();
        // Rounded up, so 2.4 s left asks for 3 and a remainder under a second never asks for 0.
        const bool free = m_world.awaitProtocol(protocolId, std::chrono::ceil<std::chrono::seconds>(left));
        const Clock::duration spent = m_world.now() - start;
        waited += spent;
        m_waitedInAll += spent;
        if (free)
            return true;
    }
}

QString WriteWait::refusal() const
{
    // Indexed by Spent, so the entries must keep the order of that enum.
    static constexpr Refusal refusals[] = {
        {u"", 0},
        {u"O protocolo %1 está sendo alterado por outra estação há mais de %2 segundos.", LongestForOne.count()},
        {u"A sincronização esperou mais de %2 segundos, ao todo, por protocolos que outras estações alteravam; o "
         u"protocolo %1 ainda está sendo alterado.",
         LongestInAll.count()},
        {u"A sincronização foi desfeita %2 vezes por protocolos que outras estações alteravam; por último, o "
         u"protocolo %1.",
         MostTries},
    };
    const Refusal &r = refusals[int(m_spent)];
    // arg() fills the lowest-numbered marker first, so the protocol goes to %1 even where %2
    // stands earlier in the text.
    return QString::fromUtf16(r.text).arg(m_lastProtocol).arg(r.bound);
}

} // namespace orv::voda
