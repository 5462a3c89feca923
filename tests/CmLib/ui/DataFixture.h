/*
 * Gives the control tests ready data without a database: one table with a single record holding
 * many field types, and one with five records of names, codes and cities. Both constructors follow
 * the same order: define the fields, open the table, append and post the records, and attach the
 * data source last. A test therefore starts with a source whose dataset is already open and
 * browsing. Controls are bound to the source, while the table or the small accessors show what was
 * stored.
 */
#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataSet.h"

namespace orv::test {

// A small table in memory, open and browsing on its one record, with a data source.
struct ClientTable
{
    ClientTable()
    {
        table.setObjectName(QStringLiteral("cdsClientes"));
        table.addField(QStringLiteral("NOME"), FieldType::String, 40)->setDisplayLabel(QStringLiteral("Nome"));
        table.addField(QStringLiteral("CODIGO"), FieldType::Integer)->setDisplayWidth(10);
        table.addField(QStringLiteral("NASCIMENTO"), FieldType::Date);
        table.addField(QStringLiteral("FLAGS"), FieldType::String, 3);
        table.addField(QStringLiteral("ATIVO"), FieldType::Boolean);
        table.addField(QStringLiteral("OBS"), FieldType::Memo);
        table.addField(QStringLiteral("VALOR"), FieldType::Float);
        table.open();
        table.append();
        // NASCIMENTO and ATIVO get no value, so the record also offers a date and a boolean that
        // were never assigned.
        table.fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Maria"));
        table.fieldByName(QStringLiteral("CODIGO"))->setAsInteger(7);
        table.fieldByName(QStringLiteral("FLAGS"))->setAsString(QStringLiteral("SNS"));
        // Two lines parted by CR LF, so a test can see whether a control keeps the line ends.
        table.fieldByName(QStringLiteral("OBS"))->setAsString(QStringLiteral("linha 1\r\nlinha 2"));
        table.fieldByName(QStringLiteral("VALOR"))->setAsFloat(1234.5);
        table.post();
        source.setDataSet(&table);
    }

    // The name is read as Latin-1, which suits the plain ASCII names defined above.
    Field *field(const char *name) const { return table.fieldByName(QLatin1StringView(name)); }

    MemoryDataSet table;
    // Declared after the table and so destroyed before it: the source never outlives the dataset
    // it points to.
    DataSource source;
};

// Five clients by name, code and city, browsing on the first.
struct ClientList
{
    ClientList()
    {
        table.setObjectName(QStringLiteral("cdsClientes"));
        table.addField(QStringLiteral("NOME"), FieldType::String, 40)->setDisplayLabel(QStringLiteral("Nome"));
        table.addField(QStringLiteral("CODIGO"), FieldType::Integer)->setDisplayWidth(10);
        table.addField(QStringLiteral("CIDADE"), FieldType::String, 30)->setDisplayWidth(30);
        table.addField(QStringLiteral("UF"), FieldType::String, 2)->setDisplayWidth(20);
        table.open();
        // The names mix letter case and position on purpose for searches: ignoring case, "sil"
        // occurs in four of the five, and three of those begin with it.
        const std::tuple<const char *, int, const char *> rows[] = {
            {"Ana", 1, "Santos"}, {"Padaria Silvana", 2, "Campinas"}, {"Silvana Modas", 3, "Sorocaba"},
            {"SILVA & Filhos", 4, "Osasco"}, {"sil", 5, "Jundiaí"},
        };
        for (const auto &[name, code, city] : rows) {
            table.append();
            table.fieldByName(QStringLiteral("NOME"))->setAsString(QString::fromUtf8(name));
            table.fieldByName(QStringLiteral("CODIGO"))->setAsInteger(code);
            // The literals are UTF-8; "Jundiaí" would be garbled if it were read as Latin-1.
            table.fieldByName(QStringLiteral("CIDADE"))->setAsString(QString::fromUtf8(city));
            table.fieldByName(QStringLiteral("UF"))->setAsString(QStringLiteral("SP"));
            table.post();
        }
        // Appending leaves the table on the last client, code 5; this goes back to "Ana", code 1.
        table.first();
        source.setDataSet(&table);
    }
    QString name() const { return table.fieldByName(QStringLiteral("NOME"))->asString(); }

    MemoryDataSet table;
    DataSource source;
};

} // namespace orv::test
