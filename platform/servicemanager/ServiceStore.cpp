/*
 * Keeps each service in an INI file of its own, with one section for the definition and one for
 * the process last started for it. Loading, saving and removing check the name and then reach the
 * file through the same lower-cased path, so "Spooler" and "SPOOLER" are one service. The object
 * holds nothing but the folder path, so each call works on the disk as it is at that moment.
 */
#include "platform/servicemanager/ServiceStore.h"

#include "platform/rtl/IniFile.h"
#include "platform/rtl/UserFolders.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace orv {

namespace {

constexpr auto SectionService = u"Service";
constexpr auto SectionState = u"State";

} // namespace

QString ServiceStore::defaultFolder()
{
    return userStatePath("ORV_SERVICES_HOME", "XDG_STATE_HOME", u".local/state", u"services");
}

ServiceStore::ServiceStore(QString folder)
    : m_folder(std::move(folder))
{
}

bool ServiceStore::ensureFolder() const
{
    return QDir().mkpath(m_folder);
}

bool ServiceStore::isValidName(QStringView name)
{
    // The name becomes part of a path, so "." and ".." are refused along with the separators
    // below.
    if (name.isEmpty() || name.size() > 256 || name == u"." || name == u"..")
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString ServiceStore::fileName(const QString &name) const
{
    return m_folder + u'/' + name.toLower() + u".ini";
}

std::optional<ServiceRecord> ServiceStore::load(const QString &name) const
{
    if (!isValidName(name) || !QFile::exists(fileName(name)))
        return std::nullopt;
    const IniFile ini(fileName(name));
    ServiceRecord record;
    record.name = ini.readString(SectionService, u"Name", name);
    record.commandLine = ini.readString(SectionService, u"CommandLine", QString());
    bool pidOk = false;
    bool startOk = false;
    const qint64 pid = ini.readString(SectionState, u"Pid", QString()).toLongLong(&pidOk);
    const quint64 start = ini.readString(SectionState, u"StartTime", QString()).toULongLong(&startOk);
    // The process counts as known only when both numbers parse and the pid is above zero. The
    // start time belongs to the identity because the system may give an old pid to another
    // process.
    if (pidOk && startOk && pid > 0)
        record.process = ProcessIdentity{pid, start};
    record.stopRequested = ini.readBool(SectionState, u"StopRequested", false);
    return record;
}

bool ServiceStore::save(const ServiceRecord &record) const
{
    if (!isValidName(record.name) || !ensureFolder())
        return false;
    IniFile ini(fileName(record.name));
    bool ok = ini.writeString(SectionService, u"Name", record.name)
        && ini.writeString(SectionService, u"CommandLine", record.commandLine);
    // The stop request belongs to a process: without one the whole state section goes, and a later
    // load reads the request as false.
    if (record.process) {
        ok = ok && ini.writeString(SectionState, u"Pid", QString::number(record.process->pid))
            && ini.writeString(SectionState, u"StartTime", QString::number(record.process->startTime))
            && ini.writeBool(SectionState, u"StopRequested", record.stopRequested);
    } else {
        ok = ok && ini.eraseSection(SectionState);
    }
    return ok;
}

bool ServiceStore::remove(const QString &name) const
{
    return isValidName(name) && QFile::remove(fileName(name));
}

} // namespace orv
