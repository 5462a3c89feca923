#pragma once

#include <QtCore/QHash>
#include <QtCore/QLibrary>
#include <QtCore/QString>

#include <span>

namespace orv::voda {

// A name a library is bound by; a required one that is missing fails the binding.
struct BoundName {
    const char *name;
    bool required;
};

// One Zaza Desktop library, loaded once and bound by name.
class VodaLibrary
{
public:
    VodaLibrary(const char *unit, const char *windowsFileName, std::span<const BoundName> names);

    enum class LoadResult { Loaded, NotLoaded, RequiredNameMissing };

    // Loads the library from the folder (its bare name when the folder is empty) and looks up
    // every name. Anything but Loaded comes with the message to show.
    LoadResult load(const QString &folder, QString *message);
    void unload();

    bool isLoaded() const { return m_library.isLoaded(); }
    QFunctionPointer function(const char *name) const { return m_functions.value(name); }
    const char *unit() const { return m_unit; }

private:
    const char *m_unit;
    const char *m_fileName;
    std::span<const BoundName> m_names;
    QLibrary m_library;
    QHash<QByteArray, QFunctionPointer> m_functions;
};

// The Linux file name of a library the system names by its Windows name (userdata.dll).
QString libraryFileName(const QString &windowsName);

} // namespace orv::voda
