/*
 * Reads and writes settings in one INI file and hands out the storage shared by the program. Each
 * access opens the file by its current name, so a new name applies from the next call. The shared
 * pointer does not own the storage: it turns null when the object is destroyed, and Program then
 * makes another.
 */
#include "CmLib/ui/forms/OrvAppIniFileStorage.h"

#include "CmLib/core/framework/IOrvSystem.h"
#include "CmLib/core/framework/OrvSystemSingleton.h"
#include "platform/rtl/IniFile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

namespace {

QPointer<TOrvAppIniFileStorage> &installed()
{
    static QPointer<TOrvAppIniFileStorage> storage;
    return storage;
}

} // namespace

TOrvAppIniFileStorage::TOrvAppIniFileStorage(QObject *owner) : QObject(owner)
{
    const auto system = TOrvSystemSingleton::GetSystem();
    // The parts are joined as they are, so the folder must bring its own separator: C:/App/ and
    // Prog give C:/App/Prog.ini.
    m_fileName = system->GetExeFolder() + system->GetExeName() + QStringLiteral(".ini");
}

TOrvAppIniFileStorage::~TOrvAppIniFileStorage() = default;

QString TOrvAppIniFileStorage::ReadString(const QString &path, const QString &name, const QString &defaultValue) const
{
    return orv::IniFile(m_fileName).readString(path, name, defaultValue);
}

int TOrvAppIniFileStorage::ReadInteger(const QString &path, const QString &name, int defaultValue) const
{
    return orv::IniFile(m_fileName).readInteger(path, name, defaultValue);
}

bool TOrvAppIniFileStorage::WriteString(const QString &path, const QString &name, const QString &value)
{
    return orv::IniFile(m_fileName).writeString(path, name, value);
}

bool TOrvAppIniFileStorage::WriteInteger(const QString &path, const QString &name, int value)
{
    return orv::IniFile(m_fileName).writeInteger(path, name, value);
}

bool TOrvAppIniFileStorage::PathExists(const QString &path) const
{
    return orv::IniFile(m_fileName).sectionExists(path);
}

bool TOrvAppIniFileStorage::ValueExists(const QString &path, const QString &name) const
{
    return orv::IniFile(m_fileName).valueExists(path, name);
}

TOrvAppIniFileStorage *TOrvAppIniFileStorage::Program()
{
    if (!installed())
        installed() = new TOrvAppIniFileStorage(QCoreApplication::instance());
    return installed();
}

// The previous storage is not deleted here. Passing null makes the next Program call create the
// default one.
void TOrvAppIniFileStorage::SetProgram(TOrvAppIniFileStorage *storage)
{
    installed() = storage;
}
