/*
 * Turns text in the regional format into SQL literals. FormatFieldValueSql picks the conversion
 * from the field's type and mostly delegates to FormatValueSql by a kind number; 64-bit integers
 * and date-times have no kind and are handled on the spot. Text that does not parse ends in
 * refuse, which shows a message and throws, so a caller gets either a finished literal or an
 * exception.
 */
#include "CmLib/core/data/SqlLiteral.h"

#include "CmLib/core/framework/Abort.h"
#include "CmLib/core/framework/MessagePresenter.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateConvert.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrConvert.h"

#include <QtCore/QDate>
#include <QtCore/QTime>

#include <optional>

namespace {

// Does not return, which is why callers may dereference an optional right after testing it.
[[noreturn]] void refuse(const QString &message)
{
    orv::MessageRequest request;
    request.text = message;
    request.caption = QStringLiteral("Erro");
    request.icon = orv::MessageIcon::Error;
    request.buttons = orv::MessageButtons::Ok;
    orv::showMessage(request);
    throw orv::Abort();
}

// Doubling keeps a quote inside the text from ending the literal: D'Ávila becomes 'D''Ávila'.
QString quoted(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The regional conversions of the working settings (date order and separators, two-digit
// year window, a missing year being the current one).
std::optional<TDateTime> parseDate(const QString &text)
{
    return orv::tryStrToDate(text, orv::formatSettings());
}

std::optional<TDateTime> parseTime(const QString &text)
{
    return orv::tryStrToTime(text, orv::formatSettings());
}

std::optional<TDateTime> parseDateTime(const QString &text)
{
    return orv::tryStrToDateTime(text, orv::formatSettings());
}

QString dateText(TDateTime value)
{
    // Month first whatever the regional order: 5 March 2024 gives 03/05/2024.
    return orv::toQDate(value).toString(QStringLiteral("MM/dd/yyyy"));
}

QString timeText(TDateTime value)
{
    return orv::toQTime(value).toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

QString FormatValueSql(const QString &value, int kind)
{
    switch (kind) {
    case 0:
        return quoted(value);
    case 1:
        // Empty means NULL for numbers, whereas kind 0 turns it into the empty literal ''.
        if (value.isEmpty())
            return QStringLiteral("NULL");
        // The parse is only a check; the text itself goes into the statement, unquoted.
        if (!orv::tryStrToInt(value))
            refuse(QStringLiteral("Valor inválido"));
        return value;
    case 2: {
        if (value.isEmpty())
            return QStringLiteral("NULL");
        if (!orv::tryStrToFloat(value))
            refuse(QStringLiteral("Valor inválido"));
        QString text = value;
        // SQL takes a point as the decimal mark: 12,5 becomes 12.5.
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        if (comma >= 0)
            text[comma] = QLatin1Char('.');
        return text;
    }
    case 3: {
        const std::optional<TDateTime> date = parseDate(value);
        if (!date)
            refuse(QStringLiteral("Data inválida"));
        return QLatin1Char('\'') + dateText(*date) + QLatin1Char('\'');
    }
    case 4: {
        const std::optional<TDateTime> time = parseTime(value);
        if (!time)
            refuse(QStringLiteral("Hora inválida"));
        return QLatin1Char('\'') + timeText(*time) + QLatin1Char('\'');
    }
    default:
        // An unlisted kind gives 0 whatever the value is.
        return QStringLiteral("0");
    }
}

QString FormatFieldValueSql(orv::Field *field, const QString &value)
{
    // A lone "@" asks for the field's current text in place of a given value.
    const QString text = value == QLatin1String("@") ? field->text() : value;
    switch (field->dataType()) {
    case orv::FieldType::String:
    case orv::FieldType::FixedChar:
    case orv::FieldType::Memo:
        return FormatValueSql(text, 0);
    case orv::FieldType::SmallInt:
    case orv::FieldType::Integer:
        return FormatValueSql(text, 1);
    case orv::FieldType::LargeInt:
        // A 64-bit key written as "0" would find nothing: it is an integer of its width.
        if (text.isEmpty())
            return QStringLiteral("NULL");
        if (!orv::tryStrToInt64(text))
            refuse(QStringLiteral("Valor inválido"));
        return text;
    case orv::FieldType::Float:
    case orv::FieldType::Currency:
    case orv::FieldType::BCD:
        return FormatValueSql(text, 2);
    case orv::FieldType::Date:
        return FormatValueSql(text, 3);
    case orv::FieldType::Time:
        return FormatValueSql(text, 4);
    case orv::FieldType::DateTime: {
        const std::optional<TDateTime> moment = parseDateTime(text);
        if (!moment)
            refuse(QStringLiteral("Data e hora inválida"));
        // One literal holds both parts, as in '03/05/2024 14:07:09'; fractions of a second are not
        // written.
        return QLatin1Char('\'') + dateText(*moment) + QLatin1Char(' ') + timeText(*moment) + QLatin1Char('\'');
    }
    default:
        return QStringLiteral("0");
    }
}
