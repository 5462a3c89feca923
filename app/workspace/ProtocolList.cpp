/*
 * Builds the rows of a card list in memory from a protocol query. The constructor makes one field
 * per entry of courierListFields; AppendProtocols walks the query, fills each row by position and
 * hands all the rows over together, while AppendCopy copies one record by field name. Rows are
 * positional, so Column and courierListFields must change together.
 */
#include "app/workspace/ProtocolList.h"

#include "app/reports/CourierListFields.h"

#include "platform/db/Field.h"

#include <QtCore/QDate>

namespace {

// Where each field stands in a row (the order of courierListFields).
enum Column : qsizetype {
    // The seven columns from colEndereco to colCep must stay together: the address loop writes at
    // colEndereco + i, so i = 5 (UF) lands on 10, colUf.
    colId, colPrazo, colEmissao, colNome, colFantasia, colEndereco, colNumero, colComplemento, colBairro,
    colCidade, colUf, colCep, colTelefone, colCriador, colTipo, colObservacao,
};

// The address parts copied from the client, main and postal, in the same order (the list's
// from colEndereco on).
constexpr const char *mainAddress[] = {"ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "CIDADE", "UF", "CEP"};
// PST_CEP has to stay last, because the postal test reads only the first six entries.
constexpr const char *postalAddress[] = {"PST_ENDERECO", "PST_NUMERO", "PST_COMPLEMENTO", "PST_BAIRRO",
                                         "PST_CIDADE", "PST_UF", "PST_CEP"};
constexpr std::size_t addressParts = std::size(mainAddress);
// The postal address counts when any of these is filled (the postcode takes no part).
constexpr int postalTestCount = 6;

// The zero date of the day counts (30/12/1899): a date the protocol lacks.
const QDate zeroDate(1899, 12, 30);

// A null becomes 30/12/1899, which the text handler set in the constructor turns back into a
// blank.
QVariant dateOrZero(const orv::Field *field)
{
    return field->isNull() ? QVariant(zeroDate) : QVariant(field->asDate());
}

// A text as the list keeps it: upper case; an empty one stays empty (null).
QVariant upper(const orv::Field *from)
{
    const QString value = from->asString();
    return value.isEmpty() ? QVariant() : QVariant(value.toUpper());
}

} // namespace

TProtocolList::TProtocolList(QObject *owner) : orv::MemoryDataSet(owner)
{
    for (const CourierListField &field : courierListFields)
        addField(QLatin1StringView(field.name), field.type, field.size);
    // Only the shown text is changed, the stored value stays: null and the zero date both show
    // empty, and 5 March 2024 shows as 05/03/2024.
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
        for (const CourierListField &field : courierListFields)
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
    // Only an upper-case "S" gives Entrada(); an empty text or a lower-case "s" gives Saida().
    return retirada == u"S" ? Entrada() : Saida();
}

void TProtocolList::AppendProtocols(orv::DataSet &protocols, const QString &creatorField)
{
    // Every field the loop reads, looked up once for all the rows.
    const auto in = [&protocols](const char *name) -> const orv::Field * {
        return protocols.fieldByName(QLatin1StringView(name));
    };
    // These pointers serve the whole loop: next() moves the cursor, and each read gives the value
    // of the record it stands on.
    const orv::Field *id = in("ID"), *emissao = in("EMISSAO"), *prazo = in("PRAZOLIMITE"), *observacao = in("OBSERVACAO"),
                     *ddd = in("TEL_DDD"), *tel = in("TEL"), *retirada = in("RETIRADA"), *naoCliente = in("NAO_CLIENTE"),
                     *nomeNc = in("NOME_NC"), *enderecoNc = in("END_COMP_NC"), *nome = in("NOME"),
                     *fantasia = in("FANTASIA"), *creator = protocols.fieldByName(creatorField);
    const orv::Field *mainIn[addressParts], *postalIn[addressParts];
    for (std::size_t i = 0; i < addressParts; ++i) {
        mainIn[i] = in(mainAddress[i]);
        postalIn[i] = in(postalAddress[i]);
    }

    std::vector<QList<QVariant>> rows;
    // The count only sizes the reservation; the loop itself runs to eof, so a low count costs no
    // more than a reallocation.
    rows.reserve(std::size_t(protocols.recordCount()));
    for (protocols.first(); !protocols.eof(); protocols.next()) {
        // Each cell starts as a null variant, so what a branch leaves unset stays null, such as
        // the trade name and the separate address parts of a non-client.
        QList<QVariant> row(std::size(courierListFields));
        row[colId] = id->asInteger();
        row[colEmissao] = dateOrZero(emissao);
        row[colPrazo] = dateOrZero(prazo);
        row[colCriador] = creator->asString();
        row[colObservacao] = observacao->asString();
        row[colTelefone] = QString(ddd->asString() + u' ' + tel->asString());
        row[colTipo] = EntregaRetirada(retirada->asString());
        // A non-client's address is a single text, so it goes whole into colEndereco.
        if (naoCliente->asString() == u"T") {
            row[colNome] = upper(nomeNc);
            row[colEndereco] = upper(enderecoNc);
        } else {
            row[colNome] = upper(nome);
            row[colFantasia] = upper(fantasia);
            bool postal = false;
            for (int i = 0; i < postalTestCount && !postal; ++i)
                postal = !postalIn[i]->asString().isEmpty();
            // The two addresses are never mixed: with only PST_CIDADE filled, the city comes from
            // the postal address and the other parts stay null, even where the main address has
            // them.
            const auto &source = postal ? postalIn : mainIn;
            for (std::size_t i = 0; i < addressParts; ++i)
                row[colEndereco + qsizetype(i)] = upper(source[i]);
        }
        rows.push_back(std::move(row));
    }
    // The list is first touched here, so an exception inside the loop leaves it as it was.
    appendRows(std::move(rows));
}

// Copies the record the other list's cursor stands on, without moving it. The other dataset needs
// every name in FieldNames(), and values pass unchanged, with no upper-casing or date replacement.
void TProtocolList::AppendCopy(orv::DataSet &other)
{
    append();
    for (const QString &name : FieldNames())
        fieldByName(name)->setValue(other.fieldByName(name)->value());
    post();
}
