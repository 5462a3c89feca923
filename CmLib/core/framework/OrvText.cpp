/*
 * Replaces and filters characters in texts and composes the running module's path. The line-break
 * and tag routines are runs of the general replace; the digit routine is the general filter with a
 * fixed set.
 */
#include "CmLib/core/framework/OrvText.h"

#include "CmLib/core/framework/IOrvSystem.h"
#include "CmLib/core/framework/OrvSystemSingleton.h"

QString OrvStringReplace(const QString &text, const QString &pattern, const QString &replacement, TReplaceFlags flags)
{
    const Qt::CaseSensitivity cs = flags.contains(TReplaceFlag::rfIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString result = text;
    // Qt would match an empty pattern between all characters, so the text goes back unchanged.
    if (pattern.isEmpty())
        return result;
    if (flags.contains(TReplaceFlag::rfReplaceAll))
        return result.replace(pattern, replacement, cs);
    const qsizetype at = result.indexOf(pattern, 0, cs);
    if (at >= 0)
        result.replace(at, pattern.size(), replacement);
    return result;
}

QString OrvFilterChars(const QString &set, const QString &text, bool remove)
{
    QString result;
    for (QChar c : text)
        if (set.contains(c) != remove)
            result += c;
    return result;
}

QString OrvReplaceLineBreaks(const QString &text, const QString &replacement)
{
    const TReplaceFlags all{TReplaceFlag::rfReplaceAll, TReplaceFlag::rfIgnoreCase};
    // The pairs go before the single characters, so a CR LF yields one replacement, not two. The
    // replacement must hold no CR or LF, since a later pass would replace it again.
    QString result = OrvStringReplace(text, QStringLiteral("\r\n"), replacement, all);
    result = OrvStringReplace(result, QStringLiteral("\n\r"), replacement, all);
    result = OrvStringReplace(result, QStringLiteral("\r"), replacement, all);
    return OrvStringReplace(result, QStringLiteral("\n"), replacement, all);
}

QString OrvReplaceWithCRLF(const QString &text, const QString &tag)
{
    return OrvStringReplace(text, tag, QStringLiteral("\r\n"), {TReplaceFlag::rfReplaceAll, TReplaceFlag::rfIgnoreCase});
}

QString OrvOnlyDigits(const QString &text)
{
    return OrvFilterChars(QStringLiteral("0123456789"), text, false);
}

void OrvAppFileName(QString &fileName)
{
    const auto system = TOrvSystemSingleton::GetSystem();
    // Joined without a separator, so the folder has to end with one.
    fileName = system->GetModuleFolder() + system->GetModuleFileName();
}
