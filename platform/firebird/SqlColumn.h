#pragma once

#include <QtCore/QString>

namespace orv {

// Engine data types of a column (the values of the client API).
enum class SqlType {
    Text = 452,
    Varying = 448,
    Short = 500,
    Long = 496,
    Float = 482,
    Double = 480,
    DFloat = 530,
    Timestamp = 510,
    Blob = 520,
    Array = 540,
    Quad = 550,
    Time = 560,
    Date = 570,
    Int64 = 580,
    Boolean = 32764,
    Null = 32766,
};

// One column of a statement's result (or one parameter): its name (the alias), the table
// and column it comes from, and the engine type.
struct SqlColumn {
    QString name;
    QString relation;
    QString field;
    SqlType type = SqlType::Null;
    int subType = 0;
    int scale = 0;
    int length = 0;
    bool nullable = true;
};

} // namespace orv
