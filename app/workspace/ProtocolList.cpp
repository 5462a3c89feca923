#include "ProtocolList.h"

#include "Field.h"

#include <QtCore/QDate>

namespace {

struct ListField
{
    const char *name;
    orv::FieldType type;
    int size;
};

constexpr ListField listFields[] = {
    {"ID", orv::FieldType::Integer, 0},           {"PRAZOLIMITE", orv::FieldType::Date, 0},
    {"EMISSAO", orv::FieldType::Date, 0},         {"NOME", orv::FieldType::String, 50},
    {"FANTASIA", orv::FieldType::String, 50},     {"ENDERECO", orv::FieldType::String, 40},
    {"NUMERO", orv::FieldType::String, 10},       {"COMPLEMENTO", orv::FieldType::String, 30},
    {"BAIRRO", orv::FieldType::String, 40},       {"CIDADE", orv::FieldType::String, 40},
    {"UF", orv::FieldType::String, 2},            {"CEP", orv::FieldType::String, 9},
    {"TELEFONE", orv::FieldType::String, 15},     {"CRIADOPOR", orv::FieldType::String, 30},
    {"ENTREGA_RETIRADA", orv::FieldType::String, 30}, {"OBSERVACAO", orv::FieldType::String, 255},
};

// The address parts copied from the client, main and postal, in the same order.
constexpr const char *mainAddress[] = {"ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "CIDADE", "UF", "CEP"};
constexpr const char *postalAddress[] = {"PST_ENDERECO", "PST_NUMERO", "PST_COMPLEMENTO", "PST_BAIRRO",
                                         "PST_CIDADE", "PST_UF", "PST_CEP"};
// The postal address counts when any of these is filled (the postcode takes no part).
constexpr int postalTestCount = 6;

// The zero date of the day counts (30/12/1899): a date the protocol lacks.
const QDate zeroDate(1899, 12, 30);

QString text(orv::DataSet &row, const char *name)
{
    return row.fieldByName(QLatin1StringView(name))->asString();
}

QVariant dateOrZero(orv::DataSet &row, const char *name)
{
    const orv::Field *field = row.fieldByName(QLatin1StringView(name));
    return field->isNull() ? QVariant(zeroDate) : QVariant(field->asDate());
}

} // namespace

TProtocolList::TProtocolList(QObject *owner) : orv::MemoryDataSet(owner)
{
    for (const ListField &field : listFields)
        addField(QLatin1StringView(field.name), field.type, field.size);
    for (const char *name : {"PRAZOLIMITE", "EMISSAO"}) {
        orv::Field *date = fieldByName(QLatin1StringView(name));
        date->OnGetText = [](orv::Field *sender, QString &shown, bool) {
            const QDate value = sender->asDate();
            shown = (sender->isNull() || value == zeroDate) ? QString() : value.toString(QStringLiteral("dd/MM/yyyy"));
        };
    }
}

const QStringList &TProtocolList::FieldNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const ListField &field : listFields)
            list << QLatin1StringView(field.name);
        return list;
    }();
    return names;
}

QString TProtocolList::Saida()
{
    return QStringLiteral("[ Saída ]");
}

QString TProtocolList::Entrada()
{
    return QStringLiteral("[ Entrada ]");
}

QString TProtocolList::EntregaRetirada(const QString &retirada)
{
    return retirada == u"S" ? Entrada() : Saida();
}

void TProtocolList::AppendProtocol(orv::DataSet &protocol, const QString &creatorField)
{
    append();
    fieldByName(QStringLiteral("ID"))->setValue(protocol.fieldByName(QStringLiteral("ID"))->asInteger());
    fieldByName(QStringLiteral("EMISSAO"))->setValue(dateOrZero(protocol, "EMISSAO"));
    fieldByName(QStringLiteral("PRAZOLIMITE"))->setValue(dateOrZero(protocol, "PRAZOLIMITE"));
    fieldByName(QStringLiteral("CRIADOPOR"))->setAsString(protocol.fieldByName(creatorField)->asString());
    fieldByName(QStringLiteral("OBSERVACAO"))->setAsString(text(protocol, "OBSERVACAO"));
    fieldByName(QStringLiteral("TELEFONE"))->setAsString(text(protocol, "TEL_DDD") + u' ' + text(protocol, "TEL"));
    fieldByName(QStringLiteral("ENTREGA_RETIRADA"))->setAsString(EntregaRetirada(text(protocol, "RETIRADA")));

    if (text(protocol, "NAO_CLIENTE") == u"T") {
        fieldByName(QStringLiteral("NOME"))->setAsString(text(protocol, "NOME_NC").toUpper());
        fieldByName(QStringLiteral("ENDERECO"))->setAsString(text(protocol, "END_COMP_NC").toUpper());
    } else {
        fieldByName(QStringLiteral("NOME"))->setAsString(text(protocol, "NOME").toUpper());
        fieldByName(QStringLiteral("FANTASIA"))->setAsString(text(protocol, "FANTASIA").toUpper());
        bool postal = false;
        for (int i = 0; i < postalTestCount && !postal; ++i)
            postal = !text(protocol, postalAddress[i]).isEmpty();
        const auto &source = postal ? postalAddress : mainAddress;
        for (std::size_t i = 0; i < std::size(mainAddress); ++i)
            fieldByName(QLatin1StringView(mainAddress[i]))->setAsString(text(protocol, source[i]).toUpper());
    }
    post();
}

void TProtocolList::AppendCopy(orv::DataSet &other)
{
    append();
    for (const QString &name : FieldNames())
        fieldByName(name)->setValue(other.fieldByName(name)->value());
    post();
}
