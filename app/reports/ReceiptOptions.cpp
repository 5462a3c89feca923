/*
 * Reads and writes the receipt settings as text parameters of the logged user. The margin is saved
 * as typed and becomes a number only on loading, through TopMarginOf.
 */
#include "app/reports/ReceiptOptions.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "app/reports/LoggedUser.h"
#include "platform/rtl/StrConvert.h"

namespace {

const QString copiesParam = QStringLiteral("SEL_PROT_VIA");
const QString marginParam = QStringLiteral("SEL_MARG_TOPO");

} // namespace

int TopMarginOf(const QString &text)
{
    // Outer blanks are dropped before parsing. The number is not limited here:
    // ReceiptGraphicReport clamps it to 0 to 100 when it sets the header's height.
    return orv::strToIntDef(text.trimmed(), 0);
}

ReceiptOptions LoadReceiptOptions(TClsDBDataModule &module)
{
    const QString user = LoggedUserId(module);
    ReceiptOptions options;
    options.oneCopy = module.GetUserParam(copiesParam, user, QString()) == QLatin1String("S");
    options.topMargin = TopMarginOf(module.GetUserParam(marginParam, user, QString()));
    return options;
}

void SaveReceiptOptions(TClsDBDataModule &module, bool oneCopy, const QString &topMargin)
{
    const QString user = LoggedUserId(module);
    module.SetUserParam(marginParam, topMargin, user, QString());
    module.SetUserParam(copiesParam, oneCopy ? QStringLiteral("S") : QStringLiteral("N"), user, QString());
}
