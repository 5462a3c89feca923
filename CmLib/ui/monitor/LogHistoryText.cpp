/*
 * Turns the raw columns of a log row into display text.
 */
#include "CmLib/ui/monitor/LogHistoryText.h"

#include "CmLib/core/framework/OrvException.h"
#include "CmLib/core/framework/OrvGUID.h"

namespace orv::monitor {

QString LogHistoryText::fullName(const QString &firstName, const QString &lastName)
{
    return firstName + u' ' + lastName;
}

// "|A|B" gives "A" and "B" on two lines; just one leading bar is dropped, so "||A" starts with an
// empty line.
QString LogHistoryText::logText(const QString &log)
{
    QString text = log.startsWith(u'|') ? log.mid(1) : log;
    return text.replace(u'|', QStringLiteral("\r\n"));
}

QString LogHistoryText::historyText(const QString &log, const QString &token)
{
    QUuid guid;
    try {
        OrvStringToGUID(token.trimmed(), guid);
    } catch (const EOrvException &) {
        // Whatever the failed parse left behind is discarded, so the null test below omits the
        // token line.
        guid = QUuid();
    }
    const QString text = logText(log);
    return OrvIsNullGUID(guid) ? text : text + QStringLiteral("\r\nTOKEN: ") + OrvGUIDToString(guid);
}

} // namespace orv::monitor
