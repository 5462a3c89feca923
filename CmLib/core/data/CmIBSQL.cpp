/*
 * Runs stored procedures by composing the whole call as SQL text, with no bound parameters.
 * ExecProc passes the name and arguments to ExecProcText, which converts each argument to text by
 * its variant type, and gives the result to ExecText, which replaces whatever statement the object
 * held.
 */
#include "CmLib/core/data/CmIBSQL.h"

#include "CmLib/core/framework/OrvException.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"

#include <QtCore/QDateTime>

namespace {

// An argument as the text Delphi's variants give.
QString argumentText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return orv::floatToStr(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return orv::formatDateTime(u"c", orv::toDateTime(value.toDate()));
    case QMetaType::QDateTime:
        // The date, and the time only when there is one.
        return orv::formatDateTime(u"c", orv::toDateTime(value.toDateTime()));
    default:
        return value.toString();
    }
}

} // namespace

TCmIBSQL::TCmIBSQL(QObject *owner)
    : orv::IBSQL(owner)
{
}

QString TCmIBSQL::ExecProcText(const QString &name, const QVariantList &args)
{
    // With no arguments the text would end in an empty pair of parentheses.
    if (args.isEmpty())
        OrvRaise(QStringLiteral("ExecProc: o procedimento %1 foi chamado sem argumentos").arg(name));
    QStringList quoted;
    // The integer 5 becomes '5' and D'Ávila becomes 'D''Ávila'; an invalid variant has an empty
    // text, so it is sent as '' and not as NULL.
    for (const QVariant &arg : args)
        quoted << QLatin1Char('\'') + argumentText(arg).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    return QStringLiteral("Execute Procedure ") + name + QStringLiteral("\r (") + quoted.join(QStringLiteral(", "))
           + QLatin1Char(')');
}

void TCmIBSQL::ExecProc(const QString &name, const QVariantList &args)
{
    ExecText(ExecProcText(name, args));
}

void TCmIBSQL::ExecText(const QString &text)
{
    close();
    setSql(text);
    prepare();
    execQuery();
}
