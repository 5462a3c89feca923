/*
 * Turns a Windows program or library name into its Linux form by its ending, whatever the case.
 */
#include "platform/process/PlatformFileName.h"

namespace orv {

QString platformFileName(QStringView windowsName)
{
    // Without a separator this is -1, which makes the folder empty and the name the whole text.
    const qsizetype slash = std::max(windowsName.lastIndexOf(u'/'), windowsName.lastIndexOf(u'\\'));
    const QStringView folder = windowsName.first(slash + 1);
    const QStringView name = windowsName.sliced(slash + 1);
    if (name.size() > 4 && name.endsWith(u".exe", Qt::CaseInsensitive))
        return folder + name.chopped(4);
    if (name.size() > 4 && name.endsWith(u".dll", Qt::CaseInsensitive))
        return folder + u"lib" + name.chopped(4) + u".so";
    return windowsName.toString();
}

} // namespace orv
