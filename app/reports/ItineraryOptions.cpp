/*
 * Keeps the two flags of ItineraryOptions as user parameters holding "S" or "N". Loading and
 * saving both take the user's ID from LoggedUserId and use the same keys and module, so a value
 * saved by one is found by the other.
 */
#include "app/reports/ItineraryOptions.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "app/reports/LoggedUser.h"

namespace {

const QString addressParam = QStringLiteral("ITINERARIO_END");
const QString signatureParam = QStringLiteral("INTINERARIO_ASSINA");
const QString moduleId = QStringLiteral("10");

QString yesNo(bool on)
{
    return on ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

ItineraryOptions LoadItineraryOptions(TClsDBDataModule &module)
{
    const QString user = LoggedUserId(module);
    ItineraryOptions options;
    // Only an exact "S" counts as checked; "N", an empty text or a lower-case "s" gives false.
    options.signature = module.GetUserParam(signatureParam, user, moduleId) == QLatin1String("S");
    options.address = module.GetUserParam(addressParam, user, moduleId) == QLatin1String("S");
    return options;
}

void SaveItineraryOptions(TClsDBDataModule &module, const ItineraryOptions &options)
{
    const QString user = LoggedUserId(module);
    module.SetUserParam(signatureParam, yesNo(options.signature), user, moduleId);
    module.SetUserParam(addressParam, yesNo(options.address), user, moduleId);
}
