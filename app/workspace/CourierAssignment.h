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
// no station keeps what a write took while the other one writes (nor, on an embedded database,
// the write turn its transaction holds from its first write to its end). A protocol another
// station is writing, committed or not, counts as taken: the write changes nothing and answers
// so.
class CourierAssignment
{
public:
    CourierAssignment(orv::IBDatabase *database, orv::IBTransaction *transaction);
    CourierAssignment(CourierAssignment &&) noexcept;
    ~CourierAssignment();

    // Largest number of ids in one IN list: Firebird refuses more than 1,500.
    static constexpr int IdsPerStatement = 1000;

    // True when the protocol has a courier now (null reads as 0).
    bool HasCourier(int protocolId);
    // Gives an open protocol that nobody holds to the courier; false when it was no longer
    // free (another station took it, or it is no longer open): nothing written.
    bool Assign(int protocolId, int courierId);
    // Takes an open protocol back from the courier; false when the courier no longer holds it.
    bool Unassign(int protocolId, int courierId);
    // Moves the open protocols the old courier still holds among the ids to the new courier,
    // all in one transaction; answers the ids that did not move (another station changed or
    // is writing them). A failure moves nothing.
    QList<int> Transfer(const QList<int> &protocolIds, int fromCourierId, int toCourierId);

private:
    // Runs work in a transaction of its own, committed; false when another station's write on
    // the same rows won (nothing of it stays).
    bool inTransaction(const std::function<void(orv::IBTransaction &)> &work);
    // Runs the guarded update of one protocol in a transaction of its own; true when it changed
    // the row, false when the guard found it taken or another station's write on it won.
    bool write(std::unique_ptr<TCmIBSQL> &statement, const QString &text,
               const QList<std::pair<QString, QVariant>> &params);

    orv::IBDatabase *m_database;
    orv::IBTransaction *m_transaction;
    std::unique_ptr<TCmIBSQL> m_assign;
    std::unique_ptr<TCmIBSQL> m_unassign;
};
