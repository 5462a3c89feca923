#pragma once

#include <QtCore/QList>
#include <QtCore/QVariant>

#include <functional>
#include <memory>

class TCmIBSQL;

namespace orv {
class IBDatabase;
class IBTransaction;
}

// The writes that change which courier a protocol belongs to, each guarded so that a list
// built before another station's change (an assignment, a HotSync that archived the protocol)
// cannot overwrite it. Every write runs in a short transaction of its own, on the workspace's
// connection and with the workspace's parameters, ended for good (committed, or rolled back
// when it failed) before the write answers: the workspace's long transaction only reads, so
// no station keeps what a write took while the other one writes. A protocol another
// station changed is no longer the one the list showed; one it is writing (not yet committed)
// may still be: either way the write changes nothing, and answers which it was.
class CourierAssignment
{
public:
    CourierAssignment(orv::IBDatabase *database, orv::IBTransaction *transaction);
    CourierAssignment(CourierAssignment &&) noexcept;
    ~CourierAssignment();

    enum class Outcome {
        Moved,
        Changed,        // another station or a HotSync changed it since the list was read
        BeingWritten,   // another station or a HotSync is writing it now: a later try may move it
    };
    // The protocols a transfer left where they were, by why.
    struct NotMoved
    {
        QList<int> changed;
        QList<int> beingWritten;
        bool isEmpty() const { return changed.isEmpty() && beingWritten.isEmpty(); }
    };

    // Largest number of ids in one IN list: Firebird refuses more than 1,500.
    static constexpr int IdsPerStatement = 1000;

    // True when the protocol has a courier now (null reads as 0).
    bool HasCourier(int protocolId);
    // Gives an open protocol that nobody holds to the courier; nothing written unless Moved.
    Outcome Assign(int protocolId, int courierId);
    // Takes an open protocol back from the courier; nothing written unless Moved.
    Outcome Unassign(int protocolId, int courierId);
    // Moves the open protocols the old courier still holds among the ids to the new courier,
    // all in one transaction; answers the ids that did not move. A failure moves nothing.
    NotMoved Transfer(const QList<int> &protocolIds, int fromCourierId, int toCourierId);

private:
    // Runs work in a transaction of its own, committed; false when another station's write on
    // the same rows won (nothing of it stays).
    bool inTransaction(const std::function<void(orv::IBTransaction &)> &work);
    // Runs the guarded update of one protocol, prepared once in `statement`, in a transaction of
    // its own: Moved when it changed the row.
    Outcome write(std::unique_ptr<TCmIBSQL> &statement, const QString &text,
                  const QList<std::pair<QString, QVariant>> &params);

    orv::IBDatabase *m_database;
    orv::IBTransaction *m_transaction;
    std::unique_ptr<TCmIBSQL> m_assign;
    std::unique_ptr<TCmIBSQL> m_unassign;
};
