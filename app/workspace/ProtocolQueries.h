#pragma once

#include <QtCore/QString>

#include <span>

namespace orv {
class DataSet;
}

// The statements of the assignment workspace and the courier location, as texts kept in one
// place: the pending protocols (with or without a route), a courier's open protocols, the
// couriers, the routes and the server's date; and the titles the lookups show for their fields.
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

// A field of a query and the title a list shows for it.
struct FieldLabel
{
    const char *name;
    const char16_t *label;
};

inline constexpr FieldLabel CourierLabels[] = {{"USUARIO", u"Usuário"}, {"NOME_COMPLETO", u"Portador"}, {"EMAIL", u"Email"}};
inline constexpr FieldLabel RouteLabels[] = {{"CODIGO", u"Código"}, {"TITULO", u"Título"}};
inline constexpr FieldLabel CourierLocationLabels[] = {
    {"USUARIO", u"Usuário"}, {"PRIMEIRO_NOME", u"Primeiro nome"}, {"ULTIMO_NOME", u"Último nome"}};

// Gives the fields of an open dataset their titles; a field the dataset lacks is passed over.
void LabelFields(orv::DataSet *dataSet, std::span<const FieldLabel> labels);

} // namespace ProtocolQueries
