/*
 * Defines the layout of the two handheld databases and converts between their text fields and ids,
 * flags, dates and times. One shared template configures either table from its list of field
 * names. The readers treat bad input in two ways: ids fall back to 0, while a signing date or time
 * that cannot be read raises an error.
 */
#include "ProtocolDatabases.h"
#include "VodaFieldDefs.h"
#include "VodaRemoteTable.h"

#include "ConvertError.h"
#include "StrConvert.h"

namespace orv::protocol {
namespace {

constexpr const char *kPortadorFields[] = {"PORTADORID", "NOME", "OUTRO_PORTADOR"};
constexpr const char *kProtocoloFields[] = {
    "PROTOCOLOID", "PRAZOLIMITE", "NOME", "ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO",
    "CIDADE", "TELEFONE", "ASSINADO", "ASSINATURA_DATA", "ASSINATURA_HORA", "ASSINATURA",
};
// Only the counts are checked: the names must also stand in the order of the enum, whose values
// are their field numbers.
static_assert(std::size(kPortadorFields) == PortadorFieldCount);
static_assert(std::size(kProtocoloFields) == ProtocoloFieldCount);

template <std::size_t N>
void setUp(TpfgVodaRemoteTable &table, const char *name, const char *const (&fields)[N])
{
    table.Close();
    table.SetTableName(QString::fromLatin1(name));
    table.SetCreatorID(QString::fromLatin1(kCreator));
    table.SetTableType(QStringLiteral("DATA"));
    table.SetVersion(256);
    table.SetCardNum(0);
    table.SetOptions(0);
    table.SetReadOnly(false);
    TpfgVodaFieldDefs &defs = *table.FieldDefs();
    defs.Clear();
    for (const char *field : fields)
        defs.Add(QString::fromLatin1(field), ptString, 0);
    table.SetDbSaving(true);
}

} // namespace

void setUpPortador(TpfgVodaRemoteTable &table) { setUp(table, kPortador, kPortadorFields); }
void setUpProtocolo(TpfgVodaRemoteTable &table) { setUp(table, kProtocolo, kProtocoloFields); }

QString courierIdText(int courierId)
{
    return courierId < 1 ? QString() : QString::number(courierId);
}

QString assinadoText(bool pickup)
{
    // The first letter is the one isSigned() tests, so both values read as unsigned until it
    // becomes an "S".
    return pickup ? QStringLiteral("NS") : QStringLiteral("NN");
}

QString telefoneText(const QString &ddd, const QString &tel)
{
    // "11" and "5555" give "(11)5555"; an empty ddd still leaves "()" in front.
    return u'(' + ddd + u')' + tel;
}

int courierIdOf(const QString &text)
{
    return strToIntDef(text, 0);
}

bool asksOtherCourier(const QString &text)
{
    return text == u"S";
}

int protocolIdOf(const QString &text)
{
    return strToIntDef(text, 0);
}

bool isSigned(const QString &assinado)
{
    return assinado.startsWith(u'S', Qt::CaseInsensitive);
}

QDate signingDateOf(const QString &text)
{
    // "05/03/2024" gives 2024 from position 6, 03 from 3 and 05 from 0; the separators are not
    // looked at.
    const QDate date(strToInt(text.mid(6, 4)), strToInt(text.mid(3, 2)), strToInt(text.mid(0, 2)));
    if (!date.isValid())
        throw ConvertError(QStringLiteral("Invalid argument to date encode"));
    return date;
}

QTime signingTimeOf(const QString &text)
{
    const QTime time(strToInt(text.mid(0, 2)), strToInt(text.mid(3, 2)), strToInt(text.mid(6, 2)));
    if (!time.isValid())
        throw ConvertError(QStringLiteral("Invalid argument to time encode"));
    return time;
}

} // namespace orv::protocol
