/*
 * Turns a tariff motive's text into the tariff's name, or into a message that quotes the motive.
 */
#include "boleto/banks/Comum/MotivosTarifas240.h"

#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"

namespace orv::comum {
namespace {

constexpr CodePair<int, const char16_t *> kTarifas[] = {
    {3, u"Tarifa de Desistência"},
    {4, u"Tarifa de Protesto"},
    {8, u"Custas de Protesto"},
    {21, u"Tarifa de Gravação Eletrônica = CRA"},
};

} // namespace

QString motivoRejeicaoTarifas240(const QString &motivo)
{
    // Only exactly two blanks stop here; an empty text or a single blank goes on to the number.
    if (motivo == QLatin1StringView("  "))
        return {};
    // No row has the code 0, so a motive that is not a number falls through to the message below.
    const int codigo = static_cast<int>(cnab::parseIntegerOr(QStringView(motivo).trimmed(), 0));
    if (const char16_t *texto = lookup(kTarifas, codigo, static_cast<const char16_t *>(nullptr)))
        return tableText(texto);
    return QStringLiteral("Código de rejeição: ") + motivo + QStringLiteral(" não informado no manual do banco");
}

} // namespace orv::comum
