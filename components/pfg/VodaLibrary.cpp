/*
 * Loads one desktop library and resolves its list of names into a table that function() reads. A
 * load either leaves the table filled with the names found or, on failure, leaves the library
 * unloaded and the table empty, with a message for the user.
 */
#include "components/pfg/VodaLibrary.h"

#include "platform/process/PlatformFileName.h"

#include <QtCore/QFileInfo>

namespace orv::voda {

QString libraryFileName(const QString &windowsName)
{
    // Windows matches file names without regard to case; the libraries' files are lower case.
    return orv::platformFileName(windowsName.toLower());
}

VodaLibrary::VodaLibrary(const char *unit, const char *windowsFileName, std::span<const BoundName> names)
    : m_unit(unit), m_fileName(windowsFileName), m_names(names)
{
}

VodaLibrary::LoadResult VodaLibrary::load(const QString &folder, QString *message)
{
    if (m_library.isLoaded())
        return LoadResult::Loaded;
    const QString file = libraryFileName(QString::fromLatin1(m_fileName));
    // With an empty folder the bare name leaves the search to the system's loader. Otherwise the
    // folder must already end in its separator, as the two are simply joined.
    m_library.setFileName(folder.isEmpty() ? file : folder + file);
    if (!m_library.load()) {
        *message = QStringLiteral("%1: Unable to load %2")
                       .arg(QLatin1StringView(m_unit), QString::fromLatin1(m_fileName).toLower());
        return LoadResult::NotLoaded;
    }
    m_functions.clear();
    for (const BoundName &n : m_names) {
        const QFunctionPointer fn = m_library.resolve(n.name);
        // An optional name that is missing gets no entry, so function() answers null for it.
        if (fn)
            m_functions.insert(n.name, fn);
        else if (n.required) {
            *message = QStringLiteral("Assertion failure (%1: %2 missing)")
                           .arg(QLatin1StringView(m_unit), QLatin1StringView(n.name));
            m_library.unload();
            m_functions.clear();
            return LoadResult::RequiredNameMissing;
        }
    }
    return LoadResult::Loaded;
}

void VodaLibrary::unload()
{
    m_functions.clear();
    if (m_library.isLoaded())
        m_library.unload();
}

} // namespace orv::voda
