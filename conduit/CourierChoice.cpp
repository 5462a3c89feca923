/*
 * Finds the couriers in the user tables and settles which one a sync serves. ChooseCourier gives
 * the installed presenter only the names and maps the index it answers back onto the list it has
 * just read, so the two must keep the same order.
 */
#include "conduit/CourierChoice.h"
#include "conduit/SyncDatabase.h"

#include "CmLib/core/data/CmIBSQL.h"

namespace orv::voda {
namespace {

// Built at its first use, so a presenter can be installed at any time; it is empty until then.
CourierChoicePresenter &presenter()
{
    static CourierChoicePresenter installed;
    return installed;
}

QString fullName(const TCmIBSQL &row)
{
    return row.value(QStringLiteral("PRIMEIRO_NOME")).toString() + u' ' + row.value(QStringLiteral("ULTIMO_NOME")).toString();
}

} // namespace

QList<TPortador> activeCouriers(SyncDatabase &database)
{
    QList<TPortador> couriers;
    database.select(QStringLiteral("select U.* from USUARIO_MODULO UM\n"
                                   "left outer join USUARIO U on (\n"
                                   "U.ID = UM.USUARIOID\n"
                                   ")\n"
                                   "where\n"
                                   "UM.MODULOID = 10 and /* PROTOCOLO VODA */\n"
                                   "( (U.DESATIVADO is null ) or (U.DESATIVADO <> 'T' ) )"),
                    {}, [&](const TCmIBSQL &row) {
                        couriers.append({row.value(QStringLiteral("ID")).toInt(), fullName(row)});
                    });
    return couriers;
}

TPortador CourierById(SyncDatabase &database, int id)
{
    TPortador courier{id, {}};
    bool first = true;
    database.select(QStringLiteral("select * from USUARIO where ID = :ID"), {{"ID", id}}, [&](const TCmIBSQL &row) {
        // Only the first row names the courier; the exchange turns the flag off for later ones.
        if (std::exchange(first, false))
            courier.name = fullName(row);
    });
    return courier;
}

void installCourierChoicePresenter(CourierChoicePresenter p)
{
    presenter() = std::move(p);
}

TPortador ChooseCourier(SyncDatabase &database)
{
    const QList<TPortador> couriers = activeCouriers(database);
    QStringList lines;
    for (const TPortador &c : couriers)
        lines << c.name;
    const std::optional<int> chosen = presenter() ? presenter()(lines) : std::nullopt;
    // With three couriers only 0 to 2 pass; -1, 3 or no answer give courier 0, as does any index
    // into an empty list.
    if (!chosen || *chosen < 0 || *chosen >= couriers.size())
        return {};
    return couriers[*chosen];
}

} // namespace orv::voda
