#include "SqlLiteral.h"

#include "Abort.h"
#include "Field.h"
#include "MessagePresenter.h"
#include "StrConvert.h"

#include <QtCore/QDate>
#include <QtCore/QTime>

#include <optional>

namespace {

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

QString quoted(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The regional short date (day, month, year; two-digit years in the 50-year window).
std::optional<QDate> parseDate(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return std::nullopt;
    bool okDay = false, okMonth = false, okYear = false;
    const int day = parts[0].toInt(&okDay);
    const int month = parts[1].toInt(&okMonth);
    int year = parts[2].toInt(&okYear);
    if (!okDay || !okMonth || !okYear)
        return std::nullopt;
    if (parts[2].size() <= 2)
        year += year < 50 ? 2000 : 1900;
    const QDate date(year, month, day);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<QTime> parseTime(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    int values[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const QTime time(values[0], values[1], values[2]);
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

QString timeText(const QTime &time)
{
    return time.toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

QString FormatValueSql(const QString &value, int kind)
{
    switch (kind) {
    case 0:
        return quoted(value);
    case 1:
        if (value.isEmpty())
            return QStringLiteral("NULL");
        if (!orv::tryStrToInt(value))
            refuse(QStringLiteral("Valor inválido"));
        return value;
    case 2: {
        if (value.isEmpty())
            return QStringLiteral("NULL");
        if (!orv::tryStrToFloat(value))
            refuse(QStringLiteral("Valor inválido"));
        QString text = value;
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        if (comma >= 0)
            text[comma] = QLatin1Char('.');
        return text;
    }
    case 3: {
        const std::optional<QDate> date = parseDate(value);
        if (!date)
            refuse(QStringLiteral("Data inválida"));
        return QLatin1Char('\'') + date->toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'');
    }
    case 4: {
        const std::optional<QTime> time = parseTime(value);
        if (!time)
            refuse(QStringLiteral("Hora inválida"));
        return QLatin1Char('\'') + timeText(*time) + QLatin1Char('\'');
    }
    default:
        return QStringLiteral("0");
    }
}

QString FormatFieldValueSql(orv::Field *field, const QString &value)
{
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
        const QStringList parts = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const std::optional<QDate> date = parts.isEmpty() ? std::nullopt : parseDate(parts[0]);
        const std::optional<QTime> time = parts.size() < 2 ? std::optional<QTime>(QTime(0, 0)) : parseTime(parts[1]);
        if (!date || !time || parts.size() > 2)
            refuse(QStringLiteral("Data e hora inválida"));
        return QLatin1Char('\'') + date->toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(' ') + timeText(*time)
               + QLatin1Char('\'');
    }
    default:
        return QStringLiteral("0");
    }
}
