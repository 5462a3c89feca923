/*
 * Turns the search condition of one field into two texts: a sentence for the user and a bracketed
 * piece of SQL for the WHERE clause. The kinds that hold a list of values take their wording and
 * operators from one table, listKinds, while a range reads its two bounds by position. Both
 * functions return an empty text for a condition that is inactive or has no values.
 */
#include "CmLib/ui/find/FieldFilter.h"

#include "CmLib/core/data/SqlLiteral.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatSettings.h"

#include <algorithm>

// A range can hold two empty bounds, so the length of its list proves nothing: two empty texts
// count as no values, an empty one and "10" as a value. In the other kinds an entry counts even
// when it is empty.
bool TFieldFilter::HasValues() const
{
    if (Kind == fkRange)
        return std::any_of(Values.begin(), Values.end(), [](const QString &bound) { return !bound.isEmpty(); });
    return !Values.isEmpty();
}

// FieldName stays, so the filter still belongs to its field.
void TFieldFilter::Reset()
{
    Active = false;
    Kind = fkNone;
    Values.clear();
}

namespace orv::ui {

namespace {

// The list kinds: how a sentence reads and how the SQL compares and joins the values.
struct ListKind
{
    TFilterKind kind;
    const char *sentence;       // after the field's label
    const char *sentenceJoin;   // between the values
    const char *comparison;     // between the column and a value
    const char *sqlJoin;        // between the comparisons
};

// Different-from joins with AND because a record has to differ from every value; with OR, "<> 1 OR
// <> 2" would hold for any number. A null comparison sends the kind to likeComparison.
constexpr ListKind listKinds[] = {
    {fkEqual, " igual a ", " ou ", " = ", " OR "},
    {fkNotEqual, " diferente de ", " e ", " <> ", " AND "},
    {fkLike, " contém ", " ou ", nullptr, " OR "},
};

const ListKind *listKind(TFilterKind kind)
{
    for (const ListKind &row : listKinds)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

bool isDecimal(const orv::Field *field)
{
    const orv::FieldType type = field->dataType();
    return type == orv::FieldType::Float || type == orv::FieldType::Currency || type == orv::FieldType::BCD;
}

// "Contém": the upper-cased column against the upper-cased pattern. A column that is no text
// is compared as the engine writes it as text (a decimal with a point).
QString likeComparison(orv::Field *field, const QString &column, const QString &value)
{
    QString pattern = EngineUpperCase(value);
    QString text = column;
    if (!field->isText()) {
        text = QStringLiteral("CAST(") + column + QStringLiteral(" AS VARCHAR(64))");
        // With a comma as the decimal separator, a typed 3,5 is searched as 3.5.
        if (isDecimal(field))
            pattern.replace(orv::formatSettings().decimalSeparator, u'.');
    }
    // The wildcards are added before the value becomes a literal, so they end up inside it.
    return QStringLiteral("UPPER(") + text + QStringLiteral(") like (")
           + FormatValueSql(u'%' + pattern + u'%', 0) + u')';
}

QString rangeCondition(const TFieldFilter &filter, orv::Field *field, const QString &column)
{
    // A bound left empty leaves its side open.
    QStringList sides;
    // value() gives an empty text for a missing entry, so a list with one entry is a range without
    // an upper bound.
    const QString lower = filter.Values.value(0);
    const QString upper = filter.Values.value(1);
    if (!lower.isEmpty())
        sides << column + QStringLiteral(" >= ") + FormatFieldValueSql(field, lower);
    if (!upper.isEmpty())
        sides << column + QStringLiteral(" <= ") + FormatFieldValueSql(field, upper);
    // At least one side is present here, since FilterCondition turns away a range without bounds;
    // otherwise the brackets would be empty.
    return QStringLiteral(" ( ") + sides.join(QStringLiteral(" AND ")) + QStringLiteral(" ) ");
}

} // namespace

QString FilterSentence(const TFieldFilter &filter, const QString &displayLabel)
{
    if (!filter.Active || !filter.HasValues())
        return {};
    if (filter.Kind == fkRange)
        return displayLabel + QStringLiteral(" maior que ") + filter.Values.value(0) + QStringLiteral(" e menor que ")
               + filter.Values.value(1);
    const ListKind *kind = listKind(filter.Kind);
    if (!kind)
        return {};
    return displayLabel + QString::fromUtf8(kind->sentence) + filter.Values.join(QString::fromUtf8(kind->sentenceJoin));
}

QString FilterCondition(const TFieldFilter &filter, orv::Field *field, const QString &column)
{
    if (!filter.Contributes())
        return {};
    if (filter.Kind == fkRange)
        return rangeCondition(filter, field, column);
    // Not null here: fkNone failed Contributes and fkRange has returned. A new kind needs a row in
    // listKinds or its own branch above.
    const ListKind *kind = listKind(filter.Kind);
    QStringList comparisons;
    for (const QString &value : filter.Values)
        comparisons << (kind->comparison ? column + QString::fromLatin1(kind->comparison) + FormatFieldValueSql(field, value)
                                         : likeComparison(field, column, value));
    // The brackets hold the ORs together beside other conditions: the values 1 and 2 give ( COL =
    // 1 OR COL = 2 ).
    return QStringLiteral(" ( ") + comparisons.join(QString::fromLatin1(kind->sqlJoin)) + QStringLiteral(" ) ");
}

QString EngineUpperCase(const QString &text)
{
    QString upper = text;
    // Accented letters stay as typed: "são" becomes "SãO".
    for (QChar &c : upper)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return upper;
}

} // namespace orv::ui
