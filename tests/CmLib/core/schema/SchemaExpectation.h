#pragma once

#include <QtCore/QStringList>

// The schema the scripts must leave, written by hand from the table descriptions: every
// entry one line in the form the queries of SchemaTest.cpp read from the system tables.
namespace schema_expectation {

QStringList columns();
QStringList indices();
QStringList constraints();
QStringList triggers();
QStringList procedures();
QStringList generators();
QStringList functions();
// The tables the lists above cover.
QStringList tables();

} // namespace schema_expectation
