/*
 * Makes the short texts of a receipt page from its fields, with no state between calls. The two
 * box labels share one pickup test and one box drawing, so they cannot disagree; the page's master
 * must be set before they are called.
 */
#include "app/reports/ReceiptLabels.h"

namespace {

bool isPickup(const ReceiptPage &page)
{
    return page.master->retirada == QLatin1String("S");
}

QString box(bool crossed, bool textMode)
{
    if (textMode)
        return crossed ? QStringLiteral("[X]") : QStringLiteral("[ ]");
    return crossed ? QStringLiteral("[ X ]") : QStringLiteral("[    ]");
}

} // namespace

QString PageLabel(const ReceiptPage &page)
{
    return QStringLiteral("Pág.: %1/%2").arg(page.pagina).arg(page.totalPagina);
}

QString CompanyPhoneLine(const QString &ddd, const QString &telefone, const QString &dddFax, const QString &fax)
{
    return QStringLiteral("Tel1.:(") + ddd + QStringLiteral(")") + telefone + QStringLiteral(" Tel2.:") + dddFax
           + QLatin1Char(' ') + fax;
}

QString SaidaLabel(const ReceiptPage &page, bool textMode)
{
    // The negation of EntradaLabel's test: a retirada other than "S", even an empty one, crosses
    // SAIDA, so exactly one of the two boxes is crossed.
    return box(!isPickup(page), textMode) + QStringLiteral(" SAIDA");
}

QString EntradaLabel(const ReceiptPage &page, bool textMode)
{
    return box(isPickup(page), textMode) + QStringLiteral(" ENTRADA");
}
