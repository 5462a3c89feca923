/*
 * Walks the Qt properties of an object or gadget to build JSON from them or to set them from JSON.
 * ToJSON goes through render and SetJSON through fill; both classify each property with kindOf and
 * call themselves for nested objects, gadgets and collection items. Target hides whether a QObject
 * or a gadget is being walked. Reading and writing are not mirror images: some kinds are written
 * but keep their value when read back.
 */
#include "CmLib/core/framework/OrvJSON.h"

#include "CmLib/core/framework/Collection.h"
#include "CmLib/core/framework/OrvJSONArray.h"
#include "CmLib/core/framework/OrvJSONStringArray.h"
#include "CmLib/core/framework/PropertyTypes.h"
#include "platform/rtl/DateConvert.h"
#include "platform/rtl/FormatSettings.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaProperty>
#include <QtCore/QRegularExpression>

#include <cmath>

namespace {

// An object whose properties are walked: a QObject or a gadget.
struct Target
{
    const QMetaObject *meta = nullptr;
    // Null for a gadget; this pointer decides which way properties are read and written.
    QObject *object = nullptr;
    // Not owned: it must stay valid while the target is in use, even when it points into a
    // temporary copy.
    void *gadget = nullptr;

    static Target of(QObject *object) { return {object->metaObject(), object, nullptr}; }

    QVariant read(const QMetaProperty &p) const { return object ? p.read(object) : p.readOnGadget(gadget); }
    void write(const QMetaProperty &p, const QVariant &v) const
    {
        if (object)
            p.write(object, v);
        else
            p.writeOnGadget(gadget, v);
    }
};

// None marks a property that is neither written nor read back.
enum class Kind { Integer, Text, Char, Boolean, Enumeration, Float, DateTime, Currency, Object, Gadget, None };

Kind kindOf(const QMetaProperty &p)
{
    // Must come before the enumeration test, because Qt reports a flag type as an enumeration too.
    if (p.isFlagType())
        return Kind::None; // sets are not mapped
    if (p.isEnumType())
        return Kind::Enumeration;
    const QMetaType type = p.metaType();
    switch (type.id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::SChar: case QMetaType::UChar:
        return Kind::Integer;
    case QMetaType::QString:
        return Kind::Text;
    case QMetaType::QChar: case QMetaType::Char: case QMetaType::Char16:
        return Kind::Char;
    case QMetaType::Bool:
        return Kind::Boolean;
    case QMetaType::Double: case QMetaType::Float:
        return Kind::Float;
    default:
        break;
    }
    // The date and currency types are matched exactly, ahead of the general type flags, so they
    // get their own conversion.
    if (type == QMetaType::fromType<orv::DateTimeProperty>())
        return Kind::DateTime;
    if (type == QMetaType::fromType<orv::CurrencyProperty>())
        return Kind::Currency;
    if (type.flags() & QMetaType::PointerToQObject)
        return Kind::Object;
    if (type.flags() & QMetaType::IsGadget)
        return Kind::Gadget;
    return Kind::None;
}

// The member key: the property name without a leading "_".
QString keyOf(const QMetaProperty &p)
{
    // Only one underscore goes: "_type" gives "type", "__x" gives "_x". Properties "_id" and "id"
    // would share a key; on writing, the later one wins.
    const QString name = QString::fromLatin1(p.name());
    return name.startsWith(u'_') ? name.mid(1) : name;
}

// The text of a member as the JSON library hands it out: a whole number without exponent.
QString memberText(const QJsonValue &member)
{
    if (member.isDouble()) {
        const double number = member.toDouble();
        // The bound lies just under 2^53 (about 9.007e15), up to which a double holds whole
        // numbers exactly. So 1709634600000 comes out as plain digits, which the date reader can
        // recognise as milliseconds.
        if (std::trunc(number) == number && std::abs(number) < 9.0e15)
            return QString::number(qint64(number));
        // 17 significant digits are enough to restore any double exactly.
        return QString::number(number, 'g', 17);
    }
    return member.toVariant().toString();
}

// A TDateTime member is read from its text: empty is 0; an ISO 8601 date and time is taken
// as UTC (unless it names its offset) and turned to local time; a whole number counts the
// milliseconds since 1970-01-01 00:00 UTC; what gives 0 so far is read as regional text
// ("05/03/2024 10:30"), and 0 when it is none.
TDateTime dateTimeFromMember(const QJsonValue &member)
{
    const QString text = memberText(member);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    TDateTime value = 0;
    QDateTime moment = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (moment.isValid()) {
        // A text without an offset parses as local time. Changing the time specification keeps the
        // clock reading and only relabels it as UTC: "2024-03-05T10:30:00" then becomes 07:30 on a
        // machine at UTC-3.
        if (moment.timeSpec() == Qt::LocalTime)
            moment.setTimeSpec(Qt::UTC);
        value = orv::toDateTime(moment.toLocalTime());
    } else {
        static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
        bool ok = false;
        // The pattern keeps out anything but digits with an optional sign. "1709634600000" is
        // 2024-03-05 10:30 UTC; a number too large for 64 bits leaves ok false and the value 0.
        const qint64 ms = wholeNumber.match(trimmed).hasMatch() ? trimmed.toLongLong(&ok) : 0;
        if (ok)
            value = orv::toDateTime(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toLocalTime());
    }
    if (value == 0)
        value = orv::tryStrToDateTime(text, orv::formatSettings()).value_or(0);
    return value;
}

QJsonValue render(const Target &target);

// Keeps the order of the items; an empty collection gives an empty array.
QJsonArray renderCollection(const orv::Collection &collection)
{
    QJsonArray array;
    for (int i = 0; i < collection.count(); ++i)
        array.append(render(Target::of(collection.item(i))));
    return array;
}

// Null when the member is left out.
QJsonValue renderObjectProperty(QObject *value)
{
    // Undefined, unlike a JSON null, makes render omit the member altogether.
    if (!value)
        return QJsonValue::Undefined;
    // Must precede the TOrvJSONArray test, which a string array would pass as well and then lose
    // its texts.
    if (auto *strings = qobject_cast<TOrvJSONStringArray *>(value)) {
        QJsonArray array;
        for (int i = 0; i < strings->GetCount(); ++i)
            array.append(strings->Items(i));
        return array;
    }
    if (qobject_cast<TOrvJSONArray *>(value))
        return QJsonArray();
    // The nesting must end somewhere: an object reachable from its own properties would make this
    // recursion endless.
    return render(Target::of(value));
}

QJsonValue renderProperty(const Target &target, const QMetaProperty &p)
{
    const QVariant value = target.read(p);
    switch (kindOf(p)) {
    case Kind::Integer: return value.toLongLong();
    case Kind::Text: return value.toString();
    case Kind::Char: return QString();
    case Kind::Boolean: return value.toBool();
    // A value without a name in the enumeration gives empty text.
    case Kind::Enumeration: return QString::fromLatin1(p.enumerator().valueToKey(value.toInt()));
    case Kind::Float: return value.toDouble();
    case Kind::DateTime: return value.value<orv::DateTimeProperty>().value;
    // The amount is held in ten-thousandths: 123450 is written as 12.345.
    case Kind::Currency: return double(value.value<orv::CurrencyProperty>().tenThousandths) / 10000.0;
    case Kind::Object: return renderObjectProperty(value.value<QObject *>());
    case Kind::Gadget: {
        // The copy supplies the writable pointer that Target needs and lives until render has
        // returned.
        QVariant copy = value;
        return render({p.metaType().metaObject(), nullptr, copy.data()});
    }
    case Kind::None: break;
    }
    return QJsonValue::Undefined;
}

// A collection is written as its items alone, without its own properties. For a gadget the object
// pointer is null, the cast gives null and the property walk follows.
QJsonValue render(const Target &target)
{
    if (auto *collection = qobject_cast<orv::Collection *>(target.object))
        return renderCollection(*collection);
    QJsonObject members;
    for (int i = 0; i < target.meta->propertyCount(); ++i) {
        const QMetaProperty p = target.meta->property(i);
        // Every QObject inherits objectName, which belongs to Qt and not to the mapped data.
        if (!p.isReadable() || qstrcmp(p.name(), "objectName") == 0)
            continue;
        const QJsonValue value = renderProperty(target, p);
        if (!value.isUndefined())
            members.insert(keyOf(p), value);
    }
    // QJsonObject keeps its members sorted by key, so the output does not follow the order of
    // declaration.
    return members;
}

void fill(const Target &target, const QJsonValue &value);

// Replaces the items instead of merging them. A value that is not an array, JSON null included,
// reads as an empty array and leaves the collection empty.
void fillCollection(orv::Collection &collection, const QJsonValue &value)
{
    collection.clear();
    const QJsonArray array = value.toArray();
    for (const QJsonValue &element : array)
        fill(Target::of(collection.add()), element);
}

void fillProperty(const Target &target, const QMetaProperty &p, const QJsonValue &member)
{
    // An absent member reads as null, which gives 0, empty text or false.
    const QVariant v = member.toVariant();
    switch (kindOf(p)) {
    // Written as a 64-bit number; Qt converts it to the property's own integer type.
    case Kind::Integer: target.write(p, QVariant(v.toLongLong()));
        break;
    case Kind::Text: target.write(p, v.toString());
        break;
    case Kind::Boolean: target.write(p, v.toBool());
        break;
    case Kind::Float: target.write(p, v.toDouble());
        break;
    case Kind::DateTime:
        target.write(p, QVariant::fromValue(orv::DateTimeProperty{dateTimeFromMember(member)}));
        break;
    case Kind::Currency:
        // Rounds because the product of a binary fraction can fall just short of the whole number,
        // and cutting it off would lose a ten-thousandth. 12.3456 gives 123456.
        target.write(p, QVariant::fromValue(orv::CurrencyProperty{std::llround(v.toDouble() * 10000.0)}));
        break;
    case Kind::Object: {
        // The existing object is filled in place and none is created, so a null property stays
        // null. An absent member leaves the object alone, but a JSON null counts as an object
        // without members and resets its plain values.
        QObject *object = target.read(p).value<QObject *>();
        if (object && !member.isUndefined() && !qobject_cast<TOrvJSONArray *>(object))
            fill(Target::of(object), member);
        break;
    }
    case Kind::Gadget: {
        if (member.isUndefined())
            break;
        // A gadget property is read by value, so the copy is filled and then written back; without
        // the write the changes would be lost.
        QVariant copy = target.read(p);
        fill({p.metaType().metaObject(), nullptr, copy.data()}, member);
        target.write(p, copy);
        break;
    }
    case Kind::Char: case Kind::Enumeration: case Kind::None:
        break;
    }
}

// Not a merge: plain properties missing from the JSON are reset. For {"a":1}, a text property b
// becomes empty.
void fill(const Target &target, const QJsonValue &value)
{
    if (auto *collection = qobject_cast<orv::Collection *>(target.object)) {
        fillCollection(*collection, value);
        return;
    }
    const QJsonObject members = value.toObject();
    for (int i = 0; i < target.meta->propertyCount(); ++i) {
        const QMetaProperty p = target.meta->property(i);
        // Writability is asked of nested objects too, although their pointer is not written: an
        // object property without a setter is rendered but not filled.
        if (!p.isReadable() || !p.isWritable() || qstrcmp(p.name(), "objectName") == 0)
            continue;
        fillProperty(target, p, members.value(keyOf(p)));
    }
}

} // namespace

// The instance must not be null, since a null pointer selects the gadget path, which has no
// meta-object here. It must also outlive the mapping unless the mapping owns it.
TOrvJSON::TOrvJSON(QObject *instance, bool ownsInstance)
    : m_instance(instance)
    , m_ownsInstance(ownsInstance)
{
}

TOrvJSON::TOrvJSON(const QMetaObject *meta, void *gadget)
    : m_gadgetMeta(meta)
    , m_gadget(gadget)
{
}

// With ownership, nobody else may delete the instance. A gadget is never deleted here.
TOrvJSON::~TOrvJSON()
{
    if (m_ownsInstance)
        delete m_instance;
}

QString TOrvJSON::ToJSON() const
{
    const QJsonValue value = m_instance ? render(Target::of(m_instance)) : render({m_gadgetMeta, nullptr, m_gadget});
    // A document holds an array or an object at its top; the array case arises when the mapped
    // instance is itself a collection.
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    QByteArray text = document.toJson(m_indent ? QJsonDocument::Indented : QJsonDocument::Compact);
    // Qt ends indented text with a line feed, which is not wanted in the returned text; the
    // compact form has none.
    if (m_indent && text.endsWith('\n'))
        text.chop(1);
    return QString::fromUtf8(text);
}

void TOrvJSON::SetJSON(const QString &text)
{
    // The text is kept even when it does not parse, so GetJSON returns it while the properties
    // stay untouched. Empty text counts as a parse error as well.
    m_json = text;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return;
    const QJsonValue value = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    if (m_instance)
        fill(Target::of(m_instance), value);
    else
        fill({m_gadgetMeta, nullptr, m_gadget}, value);
}
