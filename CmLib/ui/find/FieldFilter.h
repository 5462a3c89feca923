#pragma once

#include <QtCore/QStringList>

namespace orv {
class Field;
}

// The kinds of a search condition, by the numbers the conditions dialog gives them.
enum TFilterKind : int { fkEqual = 0, fkNotEqual = 1, fkRange = 2, fkLike = 3, fkNone = 4 };

// The search condition of one field of the query: equal to one of the values, different
// from all of them, between two bounds (Values holds the lower and the upper one, either may
// be empty), or containing one of them.
struct TFieldFilter
{
    bool Active = false;
    QString FieldName;
    TFilterKind Kind = fkNone;
    QStringList Values;

    // Whether the condition says anything: a value, or a bound of a range.
    bool HasValues() const;
    // Whether it takes part in the search.
    bool Contributes() const { return Active && Kind != fkNone && HasValues(); }
    void Reset();
};

namespace orv::ui {

// The condition as the dialog lists it: the field's label and what it asks ("Cidade igual a
// Santos ou Campinas"); empty when it asks nothing.
QString FilterSentence(const TFieldFilter &filter, const QString &displayLabel);

// The condition as SQL, on the column expression the field comes from; every value becomes
// a literal of the field's type (a text's quotes doubled). A value that is no literal of
// that type shows why and ends the operation silently (orv::Abort).
QString FilterCondition(const TFieldFilter &filter, orv::Field *field, const QString &column);

// A typed text as the database's UPPER turns it: only a to z change (the engine's character
// set NONE knows no other letters), so a pattern upper-cased here matches what UPPER made of
// the column.
QString EngineUpperCase(const QString &text);

} // namespace orv::ui
