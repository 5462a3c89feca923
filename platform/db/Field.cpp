/*
 * Converts and formats the values of a dataset's fields. The field stores no value itself: reads
 * and writes go through the dataset, which finds the record, while the field keeps the type, size
 * and display settings. convert turns an incoming value into the field's type, the as... getters
 * read the stored value back as a wanted type, and textOf writes it as text. Display text comes
 * from OnGetText when set, otherwise from defaultText, which falls back on asString. Layout
 * changes and focus requests are sent out as dataset events.
 */
#include "platform/db/Field.h"

#include "platform/db/DataSet.h"
#include "platform/db/DatabaseError.h"
#include "platform/rtl/DateConvert.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Rounding.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QFile>

#include <optional>

namespace orv {

namespace {

QString floatText(double value)
{
    return floatToStr(value);
}

// On failure value is set to 0, so the result has to be tested to tell a bad text from a real
// zero.
bool parseFloat(const QString &text, double &value)
{
    const std::optional<double> parsed = tryStrToFloat(text);
    value = parsed.value_or(0);
    return parsed.has_value();
}

// A date, time or moment typed under the regional settings, as the core converts them;
// a moment written the ISO way (as programs exchange them) is taken too.
std::optional<QDateTime> parseMoment(const QString &text, FieldType type)
{
    // The regional reading is tried first and the ISO form only when it fails, so a text that fits
    // both follows the regional settings. The field type picks which regional parser runs; the ISO
    // fallback is the same for all types.
    const FormatSettings &settings = formatSettings();
    std::optional<TDateTime> value;
    if (type == FieldType::Date)
        value = tryStrToDate(text, settings);
    else if (type == FieldType::Time)
        value = tryStrToTime(text, settings);
    else
        value = tryStrToDateTime(text, settings);
    if (value)
        return toQDateTime(*value);
    const QDateTime iso = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    return iso.isValid() ? std::optional<QDateTime>(iso) : std::nullopt;
}

} // namespace

Field::Field(DataSet *dataSet, const QString &name, FieldType type, int size, FieldKind kind)
    : m_dataSet(dataSet)
    , m_name(name)
    , m_type(type)
    , m_size(size)
    , m_kind(kind)
{
}

bool Field::isBlob() const
{
    return m_type == FieldType::Memo || m_type == FieldType::Blob || m_type == FieldType::Graphic;
}

bool Field::isText() const
{
    return m_type == FieldType::String || m_type == FieldType::FixedChar || m_type == FieldType::Memo;
}

// Searches the dataset's field list by identity, so the position follows the current order of the
// fields. Gives -1 when the dataset does not list this field.
int Field::index() const
{
    for (int i = 0; i < m_dataSet->fieldCount(); ++i)
        if (m_dataSet->field(i) == this)
            return i;
    return -1;
}

void Field::setDisplayLabel(const QString &label)
{
    m_displayLabel = label;
    m_dataSet->dataEvent(DataEvent::LayoutChange);
}

int Field::displayWidth() const
{
    // Only a positive width overrides the default; setting 0 goes back to the width for the type.
    // A text field of size 40 then gives 40, and one of size 0 gives 20.
    if (m_displayWidth > 0)
        return m_displayWidth;
    switch (m_type) {
    case FieldType::String:
    case FieldType::FixedChar: return m_size > 0 ? m_size : 20;
    case FieldType::SmallInt: return 6;
    case FieldType::Integer: return 11;
    case FieldType::LargeInt: return 15;
    case FieldType::Boolean: return 5;
    case FieldType::Date: return 10;
    case FieldType::Time: return 8;
    case FieldType::DateTime: return 18;
    default: return 10;
    }
}

void Field::setDisplayWidth(int width)
{
    m_displayWidth = width;
    m_dataSet->dataEvent(DataEvent::LayoutChange);
}

void Field::setVisible(bool visible)
{
    // An unchanged value sends no LayoutChange, which spares the bound controls a needless
    // refresh.
    if (visible == m_visible)
        return;
    m_visible = visible;
    m_dataSet->dataEvent(DataEvent::LayoutChange);
}

QVariant Field::value() const
{
    return m_dataSet->fieldValue(this);
}

void Field::setValue(const QVariant &value)
{
    m_dataSet->setFieldValue(this, value);
}

QVariant Field::oldValue() const
{
    return m_dataSet->oldFieldValue(this);
}

// Returns the converted value without storing it. Null or invalid input gives an invalid QVariant
// for every type, so null never counts as a bad value; text that cannot be read raises
// EDatabaseError naming the field.
QVariant Field::convert(const QVariant &value) const
{
    if (value.isNull() || !value.isValid())
        return {};
    const bool isString = value.typeId() == QMetaType::QString;
    const QString text = isString ? value.toString() : QString();
    // databaseError never returns. The QVariant return type is there only so that the cases below
    // can write "return bad(...)".
    auto bad = [&](const QString &what) -> QVariant {
        databaseError(QStringLiteral("'%1' não é um valor %2 válido para o campo '%3'")
                          .arg(value.toString(), what, m_name));
    };
    switch (m_type) {
    case FieldType::String:
    case FieldType::FixedChar: {
        // Doubles use the same writer as textOf, so a number put into a text field reads like one
        // shown by a numeric field.
        QString s = value.typeId() == QMetaType::Double ? floatText(value.toDouble()) : value.toString();
        // Longer text is cut without an error: with size 5, "ABCDEFG" becomes "ABCDE". A size of 0
        // means no limit.
        if (m_size > 0 && s.size() > m_size)
            s.truncate(m_size);
        return s;
    }
    case FieldType::Memo:
        // Bytes given to a memo are decoded as Windows-1252. The blob types below do the reverse
        // and encode text with the same code page, so both directions must stay in step.
        return value.typeId() == QMetaType::QByteArray ? fromWindows1252(value.toByteArray()) : value.toString();
    case FieldType::Blob:
    case FieldType::Graphic:
        return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : toWindows1252(value.toString());
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: {
        qint64 number = 0;
        bool ok = true;
        // Text has to parse as an integer, while a floating value is rounded to one. Other types
        // rely on QVariant's own conversion, which reports failure through ok.
        if (isString) {
            const std::optional<qint64> parsed = tryStrToInt64(text);
            ok = parsed.has_value();
            number = parsed.value_or(0);
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            number = delphiRound(value.toDouble());
        }
        else
            number = value.toLongLong(&ok);
        if (!ok)
            return bad(QStringLiteral("inteiro"));
        if (m_type == FieldType::LargeInt)
            return qlonglong(number);
        // The number is held in 64 bits so that this test can see an overflow before the cast:
        // 3000000000 is accepted for a LargeInt field but raises an error here.
        if (number < INT_MIN || number > INT_MAX)
            return bad(QStringLiteral("inteiro"));
        return int(number);
    }
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD: {
        double number = 0;
        bool ok = true;
        if (isString)
            ok = parseFloat(text, number);
        else
            number = value.toDouble(&ok);
        if (!ok)
            return bad(QStringLiteral("numérico"));
        return number;
    }
    case FieldType::Boolean: {
        if (!isString)
            return value.toBool();
        // Trimming and lowering the case lets " TRUE " match "true". Text outside the two lists is
        // an error, not false.
        const QString t = text.trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("t") || t == QLatin1String("1"))
            return true;
        if (t == QLatin1String("false") || t == QLatin1String("f") || t == QLatin1String("0"))
            return false;
        return bad(QStringLiteral("lógico"));
    }
    case FieldType::Date: {
        if (value.typeId() == QMetaType::QDate)
            return value;
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().date();
        // A value that is neither a date nor text arrives here as an empty text, because text is
        // filled only from strings.
        const std::optional<QDateTime> parsed = parseMoment(text, m_type);
        return parsed ? QVariant(parsed->date()) : bad(QStringLiteral("de data"));
    }
    case FieldType::Time: {
        if (value.typeId() == QMetaType::QTime)
            return value;
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().time();
        const std::optional<QDateTime> parsed = parseMoment(text, m_type);
        return parsed ? QVariant(parsed->time()) : bad(QStringLiteral("de hora"));
    }
    case FieldType::DateTime: {
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        // A plain date becomes midnight at the start of that day.
        if (value.typeId() == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0));
        const std::optional<QDateTime> parsed = parseMoment(text, m_type);
        return parsed ? QVariant(*parsed) : bad(QStringLiteral("de data e hora"));
    }
    case FieldType::Unknown:
        return value;
    }
    return value;
}

QString Field::asString() const
{
    return textOf(value());
}

QString Field::textOf(const QVariant &v) const
{
    // Null gives an empty text for every type, so callers cannot tell it from an empty string
    // here.
    if (v.isNull())
        return {};
    switch (m_type) {
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
        return floatText(v.toDouble());
    case FieldType::Boolean:
        // These words are not translated; convert accepts both when the text is written back.
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // The regional short date, long time, and both (the time only when there is one).
    case FieldType::Date:
        return formatDateTime(u"ddddd", toDateTime(v.toDate()));
    case FieldType::Time:
        // A time needs a day to become a TDateTime. 30 December 1899 is day zero of that type, so
        // only the fraction remains: 06:00 gives 0.25.
        return formatDateTime(u"tt", toDateTime(QDateTime(QDate(1899, 12, 30), v.toTime())));
    case FieldType::DateTime:
        return formatDateTime(u"c", toDateTime(v.toDateTime()));
    case FieldType::Blob:
    case FieldType::Graphic:
        return fromWindows1252(v.toByteArray());
    default:
        return v.toString();
    }
}

void Field::setAsString(const QString &text)
{
    // Clearing the text of a number, date or blob makes the field null, since an empty string is
    // no value for it. Text fields and memos receive the empty string itself.
    if (text.isEmpty() && !isText())
        setValue(QVariant());
    else
        setValue(text);
}

int Field::asInteger() const
{
    return int(asLargeInt());
}

qint64 Field::asLargeInt() const
{
    const QVariant v = value();
    // Null reads as 0, so use isNull where the difference matters. Text that is not an integer
    // raises an error instead.
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        const std::optional<qint64> parsed = tryStrToInt64(v.toString());
        const qint64 n = parsed.value_or(0);
        if (!parsed)
            databaseError(QStringLiteral("'%1' não é um valor inteiro válido para o campo '%2'").arg(v.toString(), m_name));
        return n;
    }
    if (v.typeId() == QMetaType::Double)
        return delphiRound(v.toDouble());
    return v.toLongLong();
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        double number = 0;
        if (!parseFloat(v.toString(), number))
            databaseError(QStringLiteral("'%1' não é um valor numérico válido para o campo '%2'").arg(v.toString(), m_name));
        return number;
    }
    return v.toDouble();
}

qint64 Field::asCurrency() const
{
    // Scales to ten-thousandths, so 12.34 becomes 123400. Rounding instead of truncating absorbs
    // the small binary error the product may carry.
    return delphiRound(asFloat() * 10000.0);
}

void Field::setAsCurrency(qint64 tenThousandths)
{
    setValue(double(tenThousandths) / 10000.0);
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed().toLower();
        // Unlike convert, this reading never fails: text outside the list counts as false.
        return t == QLatin1String("true") || t == QLatin1String("t") || t == QLatin1String("1");
    }
    return v.toBool();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    // A date gets midnight and a time gets day zero of TDateTime. Null and other types fall to the
    // default and give an invalid QDateTime.
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime: return QDateTime(QDate(1899, 12, 30), v.toTime());
    case QMetaType::QString: {
        const std::optional<QDateTime> parsed = parseMoment(v.toString(), FieldType::DateTime);
        // An empty text counts as no date and gives an invalid result; only text with content that
        // cannot be read is an error.
        if (!parsed && !v.toString().isEmpty())
            databaseError(QStringLiteral("'%1' não é um valor de data válido para o campo '%2'").arg(v.toString(), m_name));
        return parsed.value_or(QDateTime());
    }
    default: return {};
    }
}

QDate Field::asDate() const
{
    const QVariant v = value();
    // Dates are returned directly, without building a QDateTime. The rest, text included, goes
    // through asDateTime and shares its errors.
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate();
    case QMetaType::QDateTime: return v.toDateTime().date();
    default: return asDateTime().date();
    }
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    // Stored bytes come back unchanged; other values are turned into text and encoded as
    // Windows-1252.
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : toWindows1252(v.toString());
}

void Field::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        databaseError(QStringLiteral("Não foi possível abrir o arquivo %1").arg(path));
    // The whole file is read into memory and set as bytes, so a memo decodes them as text and a
    // blob keeps them as they are.
    setValue(file.readAll());
}

QString Field::defaultText() const
{
    if (isBlob()) {
        // Blobs show their kind, not their content (as grids expect); asString has it.
        static const QString kinds[] = {QStringLiteral("MEMO"), QStringLiteral("BLOB"), QStringLiteral("GRAPHIC")};
        const QString &kind = kinds[m_type == FieldType::Memo ? 0 : m_type == FieldType::Blob ? 1 : 2];
        // Case tells whether there is content: a null memo shows "(memo)" and a filled one
        // "(MEMO)".
        return QLatin1Char('(') + (isNull() ? kind.toLower() : kind) + QLatin1Char(')');
    }
    // Null skips the format, because the getters would turn it into 0 or an invalid date; asString
    // then gives an empty text.
    if (!m_displayFormat.isEmpty() && !isNull()) {
        switch (m_type) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::LargeInt:
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::BCD:
            return formatFloat(m_displayFormat, asFloat());
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::DateTime:
            return formatDateTime(m_displayFormat, toDateTime(asDateTime()));
        default:
            break;
        }
    }
    return asString();
}

QString Field::text() const
{
    // The handler replaces the default text entirely and starts from an empty string. Inside it,
    // asString reads the value without calling the handler again. The flag is false here for edit
    // text and true in displayText.
    if (OnGetText) {
        QString result;
        OnGetText(const_cast<Field *>(this), result, false);
        return result;
    }
    return defaultText();
}

QString Field::displayText() const
{
    if (OnGetText) {
        QString result;
        OnGetText(const_cast<Field *>(this), result, true);
        return result;
    }
    return defaultText();
}

void Field::setText(const QString &text)
{
    // With a handler set, nothing is stored here: the handler has to write the value itself, for
    // example through setAsString.
    if (OnSetText)
        OnSetText(this, text);
    else
        setAsString(text);
}

bool Field::canModify() const
{
    // A calculated field refuses changes even when the dataset accepts them.
    return !m_readOnly && !calculated() && m_dataSet->canModify();
}

bool Field::isValidChar(QChar c) const
{
    // Judges one character at a time, so "1-2" passes for an integer; whether the whole text is a
    // number is settled in convert. The e and E allow exponents such as 1e5.
    switch (m_type) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-');
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
        return c.isDigit() || QStringLiteral("+-,.eE").contains(c);
    default:
        return true;
    }
}

void Field::focusControl()
{
    // Passes this field along, so that each link can tell whether the request concerns it.
    m_dataSet->dataEvent(DataEvent::FocusControl, this);
}

} // namespace orv
