/*
 * Gives tests an open in-memory table together with short ways to fill and read it. SetUp names
 * the fields and then opens the table, which starts with no records. Records go in through add,
 * and ids reads back the key of each record the table currently shows, in its current order, so a
 * test can compare one list of numbers.
 */
#pragma once

#include "platform/db/Field.h"
#include "platform/db/MemoryDataSet.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

// A small memory table of people: ID, NOME (20), CIDADE (20), NASC (date).
class People : public ::testing::Test
{
protected:
    void SetUp() override
    {
        people.setObjectName(QStringLiteral("PEOPLE"));
        people.addField(QStringLiteral("ID"), orv::FieldType::Integer);
        people.addField(QStringLiteral("NOME"), orv::FieldType::String, 20);
        people.addField(QStringLiteral("CIDADE"), orv::FieldType::String, 20);
        people.addField(QStringLiteral("NASC"), orv::FieldType::Date);
        people.open();
    }

    // Without a valid date NASC is never assigned, as for record 3 of the sample.
    void add(int id, const QString &name, const QString &city, const QDate &born = {})
    {
        people.append();
        field("ID")->setAsInteger(id);
        field("NOME")->setAsString(name);
        field("CIDADE")->setAsString(city);
        if (born.isValid())
            field("NASC")->setValue(born);
        people.post();
    }

    void addSample()
    {
        add(1, QStringLiteral("ana"), QStringLiteral("Recife"), QDate(1990, 5, 1));
        add(2, QStringLiteral("Bruno"), QStringLiteral("Olinda"), QDate(1985, 1, 20));
        add(3, QStringLiteral("Célia"), QStringLiteral("Recife"));
        add(4, QStringLiteral("Ana Paula"), QStringLiteral("Caruaru"), QDate(1990, 5, 1));
    }

    orv::Field *field(const char *name) { return people.fieldByName(QString::fromLatin1(name)); }

    // The walk moves the table's cursor, so the place is marked first and taken up again
    // afterwards if the mark still holds.
    QList<int> ids()
    {
        QList<int> result;
        const orv::Bookmark mark = people.bookmark();
        for (people.first(); !people.eof(); people.next())
            result << field("ID")->asInteger();
        if (people.bookmarkValid(mark))
            people.gotoBookmark(mark);
        return result;
    }

    orv::MemoryDataSet people;
};
