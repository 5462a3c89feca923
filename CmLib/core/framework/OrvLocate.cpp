/*
 * Finds a record by walking the dataset's cursor one record at a time and comparing field text
 * with the search values. OrvLocateNext and OrvLocatePrior enter through locateHeld, which guards
 * the controls and the cursor, and reach OrvLocateRecord, which turns the field names into keys
 * once and then tests the visited records through testRecord and fieldMatches. The search moves
 * the dataset's own cursor, so a bookmark has to be taken before the first move.
 */
#include "CmLib/core/framework/OrvLocate.h"

#include "CmLib/core/framework/LocateCursor.h"
#include "CmLib/core/framework/OrvException.h"
#include "platform/rtl/DateConvert.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrConvert.h"

#include <QtCore/QList>

#include <optional>

namespace {

struct Key
{
    int field;
    QVariant value;
};

QList<Key> resolveKeys(const orv::LocateCursor &dataSet, const QString &fields, const QVariant &values,
                       TLocateOptions options)
{
    // Empty parts are dropped before values are paired, so "A;;B" has two names and B takes the
    // second value of a list.
    const QStringList names = fields.split(u';', Qt::SkipEmptyParts);
    const bool isList = values.typeId() == QMetaType::QVariantList;
    const QVariantList list = isList ? values.toList() : QVariantList();
    QList<Key> keys;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString name = names.at(i).trimmed();
        const int field = dataSet.fieldIndex(name);
        if (field < 0)
            OrvRaise(u"Field '" + name + u"' not found");
        // A list shorter than the names gives an invalid QVariant here, which counts as null and
        // so never matches; a single value serves every field.
        QVariant value = isList ? list.value(i) : values;
        const bool textual = dataSet.isStringField(field) || (dataSet.isMemoField(field) && !value.isNull());
        // Folding the value once here pairs with fieldMatches, which folds the field text for each
        // record. The key also becomes a string, so it takes the default branch there.
        if (textual && options.contains(TLocateOption::loCaseInsensitive) && !value.isNull())
            value = value.toString().toUpper();
        keys << Key{field, value};
    }
    return keys;
}

// The search value as text, numbers, dates and times written as the regional settings write
// them ("72,5", "05/03/2024").
QString searchText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return orv::floatToStr(value.toDouble());
    case QMetaType::QDate:
        return orv::formatDateTime(u"ddddd", orv::toDateTime(value.toDate()));
    case QMetaType::QDateTime:
        return orv::formatDateTime(u"c", orv::toDateTime(value.toDateTime()));
    case QMetaType::QTime:
        return orv::formatDateTime(u"tt", orv::toDateTime(QDateTime(QDate(1899, 12, 30), value.toTime())));
    default:
        return value.toString();
    }
}

// A date or time search value as a day count, to compare with the field's regional text.
std::optional<TDateTime> searchMoment(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return orv::toDateTime(value.toDate());
    case QMetaType::QDateTime: return orv::toDateTime(value.toDateTime());
    // 1899-12-30 is day zero of the TDateTime count, so a time alone is just a fraction of a day.
    case QMetaType::QTime: return orv::toDateTime(QDateTime(QDate(1899, 12, 30), value.toTime()));
    default: return std::nullopt;
    }
}

// One field against its search value; false for a null value or a text of another type.
bool fieldMatches(const orv::LocateCursor &dataSet, const Key &key, TLocateOptions options)
{
    if (key.value.isNull())
        return false;
    QString text = dataSet.fieldText(key.field);
    if (options.contains(TLocateOption::loCaseInsensitive))
        text = text.toUpper();
    QVariant converted(text);
    // Numbers read as the regional settings write them ("1,5").
    switch (key.value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        if (const auto number = orv::tryStrToFloat(text))
            converted = *number;
        else
            return false;
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        if (const auto number = orv::tryStrToInt64(text.trimmed()))
            converted = *number;
        else
            return false;
        break;
    // Dereferencing searchMoment relies on both switches handling the same three types.
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        // Dates and times read as the regional settings write them ("05/03/2024 10:30").
        if (const auto moment = orv::tryStrToDateTime(text.trimmed(), orv::formatSettings()))
            return options.contains(TLocateOption::loPartialKey) ? text.contains(searchText(key.value))
                                                                  : *moment == *searchMoment(key.value);
        return false;
    default:
        if (!converted.convert(key.value.metaType()))
            return false;
    }
    // The text has parsed as the key's type before a partial search gets here. Partial means
    // anywhere in the text, not only at its start: key 23 finds "1234".
    if (options.contains(TLocateOption::loPartialKey))
        return text.contains(searchText(key.value));
    // The parsed number may differ in type from the key, such as 64-bit against Int; QVariant
    // compares numeric types by value, so 5 still equals 5.
    return QVariant::compare(converted, key.value) == QPartialOrdering::Equivalent;
}

// With every field required the loop stops at the first mismatch. With matchAny it goes on past
// mismatches and returns at the first hit, so leaving the loop then means none matched. An empty
// key list is no match in either mode.
bool testRecord(const orv::LocateCursor &dataSet, const QList<Key> &keys, TLocateOptions options, bool matchAny)
{
    bool match = true;
    for (qsizetype i = 0; i < keys.size() && (match || matchAny); ++i) {
        const bool m = fieldMatches(dataSet, keys.at(i), options);
        match = match && m;
        if (matchAny && m)
            return true;
    }
    return match && !keys.isEmpty();
}

bool locateHeld(orv::LocateCursor &dataSet, const QString &fields, const QVariant &values, TLocateOptions options,
                int direction, bool &wrapped, bool matchAny)
{
    // Both the normal and the exception path below enable the controls again. Only a plain "not
    // found" restores the bookmark; an exception leaves the cursor where it was at that moment.
    dataSet.disableControls();
    try {
        const QVariant here = dataSet.bookmark();
        const bool found = OrvLocateRecord(dataSet, fields, values, options, direction, wrapped, matchAny);
        if (!found)
            dataSet.gotoBookmark(here);
        dataSet.enableControls();
        return found;
    } catch (...) {
        dataSet.enableControls();
        throw;
    }
}

} // namespace

bool OrvLocateRecord(orv::LocateCursor &dataSet, const QString &fields, const QVariant &values,
                     TLocateOptions options, int direction, bool &wrapped, bool matchAny)
{
    wrapped = false;
    // Resolved before the empty check, so an unknown field raises even on an empty dataset.
    const QList<Key> keys = resolveKeys(dataSet, fields, values, options);
    if (dataSet.isEmpty())
        return false;              // no record to read a field from
    const QVariant start = dataSet.bookmark();
    const bool backward = direction == 1;

    bool match = false;
    // A do-while, since the cursor may already be at the end on entry and must still get its wrap.
    // With records 1 to 5 and the start at 3, forwards visits 3, 4, 5, wraps to 1, then 2, 3, 4, 5
    // and stops, as wrapped bars a second round. The bookmark test passes over 3 both times.
    do {
        match = testRecord(dataSet, keys, options, matchAny) && dataSet.bookmark() != start;
        if (!match) {
            if (backward)
                dataSet.prior();
            else
                dataSet.next();
        }
        if (!wrapped && !dataSet.isEmpty()) {
            if (!backward && dataSet.eof()) {
                dataSet.first();
                wrapped = true;
            } else if (backward && dataSet.bof()) {
                dataSet.last();
                wrapped = true;
            }
        }
    } while (!match && !(backward ? dataSet.bof() : dataSet.eof()));

    if (match) {
        dataSet.cursorMoved();
        return true;
    }
    // The start itself may be the only match: it counts now, with every field required.
    dataSet.gotoBookmark(start);
    return testRecord(dataSet, keys, options, false);
}

bool OrvLocateNext(orv::LocateCursor &dataSet, const QString &fields, const QVariant &values,
                   TLocateOptions options, bool &wrapped, bool matchAny)
{
    return locateHeld(dataSet, fields, values, options, 0, wrapped, matchAny);
}

bool OrvLocatePrior(orv::LocateCursor &dataSet, const QString &fields, const QVariant &values,
                    TLocateOptions options, bool &wrapped, bool matchAny)
{
    return locateHeld(dataSet, fields, values, options, 1, wrapped, matchAny);
}
