#pragma once

#include <QtCore/QString>

// The statements of the assignment workspace and the courier location, as texts kept in one
// place: the pending protocols (with or without a route), a courier's open protocols, the
// couriers, the routes and the server's date.
namespace ProtocolQueries {

// The pending protocols: open, with documents, assigned to nobody. With a route id greater
// than 0 only the clients linked to that route (parameter :ROTEIROID).
QString PendingSelect(int routeId = 0);
// The open protocols of the courier whose ID the master row gives (parameter :ID).
QString CourierProtocolsSelect();
// The couriers: users of module 10 that are not deactivated.
QString CourierSelect();
QString RouteSelect();
QString ServerDateSelect();
// The couriers with a device, their last sync that loaded protocols, and how many open
// protocols they hold.
QString CourierLocationSelect();

} // namespace ProtocolQueries
