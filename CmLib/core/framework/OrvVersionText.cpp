/*
 * Takes version texts apart into four numbers, compares them, and reads a file's version with a
 * fallback text that each of the two readers chooses.
 */
#include "CmLib/core/framework/OrvVersionText.h"

#include "platform/fileversion/FileVersion.h"
#include "platform/rtl/StrConvert.h"

OrvVersionNumbers SplitVersion(const QString &text)
{
    OrvVersionNumbers numbers{};
    QStringView rest = text;
    for (int i = 0; i < 3; ++i) {
        const qsizetype dot = rest.indexOf(u'.');
        if (dot < 0)
            continue;   // this number is 0; the whole text stays for the next
        numbers[i] = orv::strToIntDef(rest.left(dot), 0);
        rest = rest.mid(dot + 1);
    }
    numbers[3] = orv::strToIntDef(rest, 0);
    return numbers;
}

namespace {

QString versionText(const QString &fileName, const char *withoutInformation)
{
    const auto version = orv::FileVersion::read(fileName);
    return version ? version->toString() : QString::fromLatin1(withoutInformation);
}

} // namespace

QString GetFileVersionText(const QString &fileName)
{
    return versionText(fileName, "0.0.0.0");
}

QString ReadFileVersion(const QString &fileName)
{
    return versionText(fileName, "1.0.0.0");
}

bool IsNewerVersionText(const QString &offered, const QString &installed)
{
    return SplitVersion(offered) > SplitVersion(installed);
}
