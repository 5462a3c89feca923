#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace orv::voda {

class SyncDatabase;

// A courier as the choice and the load pass it: the user id (0 = none) and the name.
struct TPortador
{
    int id = 0;
    QString name;
};

// The couriers the operator may choose from: every user of module 10 not deactivated, in
// the database's order, each line the first and last name.
QList<TPortador> activeCouriers(SyncDatabase &database);
// The courier of that id, named from the database (an empty name when it is not there).
TPortador CourierById(SyncDatabase &database, int id);

// "Escolha o Portador": the operator picks the courier of this HotSync from the list; a
// cancel, Escape or the close box gives courier 0. The way the list is shown (the window,
// a scripted answer, or nothing where no window can be shown) is installed by the host and
// answers the index of the line chosen.
using CourierChoicePresenter = std::function<std::optional<int>(const QStringList &lines)>;
void installCourierChoicePresenter(CourierChoicePresenter presenter);
TPortador ChooseCourier(SyncDatabase &database);

} // namespace orv::voda
