/*
 * Reads file versions as text, with a caller-specific substitute when there is none, and compares
 * such texts by number. The comparison splits both texts into four numbers and lets the array's
 * own ordering decide from the first number on.
 */
#include "OrvFileVersion.h"

#include "FileVersion.h"
#include "StrConvert.h"

namespace {

QString versionOf(const QString &path, const char *withoutInformation)
{
    const std::optional<orv::FileVersion> version = orv::FileVersion::read(path);
    return version ? version->toString() : QString::fromLatin1(withoutInformation);
}

} // namespace

QString GetFileVersionText(const QString &path)
{
    return versionOf(path, "0.0.0.0");
}

QString ReadFileVersion(const QString &path)
{
    return versionOf(path, "1.0.0.0");
}

std::array<int, 4> SplitVersion(const QString &text)
{
    std::array<int, 4> parts{};
    QStringView rest(text);
    // A missing dot does not end the loop: the remaining passes leave their parts 0, and the rest
    // becomes the fourth number.
    for (int i = 0; i < 3; ++i) {
        const qsizetype dot = rest.indexOf(u'.');
        if (dot < 0)
            continue;   // the part is empty; the whole text stays for the next one
        parts[i] = orv::strToIntDef(rest.first(dot), 0);
        rest = rest.sliced(dot + 1);
    }
    parts[3] = orv::strToIntDef(rest, 0);
    return parts;
}

bool IsNewerVersionText(const QString &version, const QString &than)
{
    return SplitVersion(version) > SplitVersion(than);
}
