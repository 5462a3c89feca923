/*
 * Gives grid tests a small in-memory table, a data source pointing at it and a column list that
 * starts empty. SetUp defines the fields and opens the table without records, so a test or derived
 * fixture decides when rows are added. Posting moves the cursor, which is why fixtures that need
 * the first record call first() after filling the table.
 */
#pragma once

#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataSet.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

// A memory table of cities behind a data source, as a grid sees it: ID, NOME, UF, OBS (memo).
class Cities : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cities.setObjectName(QStringLiteral("CIDADES"));
        cities.addField(QStringLiteral("ID"), orv::FieldType::Integer)->setDisplayLabel(QStringLiteral("Código"));
        cities.addField(QStringLiteral("NOME"), orv::FieldType::String, 30);
        cities.addField(QStringLiteral("UF"), orv::FieldType::FixedChar, 2);
        cities.addField(QStringLiteral("OBS"), orv::FieldType::Memo);
        cities.open();
        source.setDataSet(&cities);
    }

    // An empty note is not assigned at all, so OBS stays as append left it.
    void add(int id, const QString &name, const QString &state, const QString &note = {})
    {
        cities.append();
        field("ID")->setAsInteger(id);
        field("NOME")->setAsString(name);
        field("UF")->setAsString(state);
        if (!note.isEmpty())
            field("OBS")->setAsString(note);
        cities.post();
    }

    void addSample()
    {
        add(1, QStringLiteral("Recife"), QStringLiteral("PE"), QStringLiteral("capital"));
        add(2, QStringLiteral("Olinda"), QStringLiteral("PE"));
        add(3, QStringLiteral("João Pessoa"), QStringLiteral("PB"));
        add(4, QStringLiteral("Caruaru"), QStringLiteral("PE"));
    }

    TCmColumn *addColumn(const QString &fieldName)
    {
        TCmColumn *column = columns.Add();
        column->SetFieldName(fieldName);
        return column;
    }

    // Looked up by name at each call, so no field pointer is kept across a reopening.
    orv::Field *field(const char *name) { return cities.fieldByName(QString::fromLatin1(name)); }

    // Declared before the data source that points at it, and therefore destroyed after it.
    orv::MemoryDataSet cities;
    orv::DataSource source;
    TCmDBGridColumns columns;
};
