/*
 * Turns the feed's XML into a list of entries and tests the form of a file name. The two steps are
 * separate: ReadUpdateFeed keeps names as they came, so its caller has to apply IsBareFileName.
 */
#include "app/update/UpdateFeed.h"

#include "platform/rtl/StrConvert.h"

#include <QtXml/QDomDocument>

namespace {

QString childValue(const QDomElement &entry, const QString &name)
{
    // A missing element gives a null node whose first child is null too, so the chain ends in an
    // empty string without a test at each step.
    return entry.firstChildElement(name).firstChild().nodeValue();
}

} // namespace

std::optional<QList<UpdateFeedEntry>> ReadUpdateFeed(const QByteArray &reply)
{
    QDomDocument document;
    if (!document.setContent(reply))
        return std::nullopt;
    QList<UpdateFeedEntry> entries;
    for (QDomElement program = document.documentElement().firstChildElement(); !program.isNull();
         program = program.nextSiblingElement()) {
        UpdateFeedEntry entry;
        entry.codigo = orv::strToIntDef(childValue(program, QStringLiteral("codigo")), 0);
        entry.versao = childValue(program, QStringLiteral("versao"));
        entry.executavel = childValue(program, QStringLiteral("executavel"));
        entries.append(entry);
    }
    return entries;
}

bool IsBareFileName(const QString &name)
{
    // Refusing the colon also excludes names such as "C:x.exe", which hold no slash but do name a
    // drive.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\')
           && !name.contains(u':');
}
