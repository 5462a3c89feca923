/*
 * Ties a list of configuration items to one INI file. Open settles the folder and file name and,
 * with AutoLoad on, loads at once; Load and Save pass the file to each item in turn and call the
 * handlers around that work. Until Open has run there is no file name, so the destructor has
 * nothing to save.
 */
#include "CmLib/core/framework/OrvConfig.h"

#include "CmLib/core/framework/IOrvSystem.h"
#include "CmLib/core/framework/OrvConfigItem.h"
#include "CmLib/core/framework/OrvException.h"
#include "CmLib/core/framework/OrvFileNames.h"
#include "CmLib/core/framework/OrvSystemSingleton.h"
#include "platform/rtl/IniFile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QtDebug>

TOrvConfig::~TOrvConfig()
{
    // Only a configuration that was opened has a file to save to. The handlers are not
    // called here: there is no live configuration left to hand them.
    if (!m_autoSave || m_fileName.isEmpty())
        return;
    // An exception must not leave a destructor, so a failed write ends as a warning. The call
    // reaches this class's SaveItems, even if a derived class overrides it.
    try {
        SaveItems();
    } catch (const std::exception &e) {
        qWarning("Configuração não gravada: %s", e.what());
    }
}

std::shared_ptr<IOrvConfig> TOrvConfig::self()
{
    return std::dynamic_pointer_cast<IOrvConfig>(AsOrvObject());
}

void TOrvConfig::Open()
{
    if (!m_folder.isEmpty())
        m_folder = OrvIncludeTrailingDelimiter(QFileInfo(m_folder).absoluteFilePath());
    else
        m_folder = TOrvSystemSingleton::GetSystem()->GetExeFolder();

    // Without a name the file is called after the program: folder "/opt/app/" and program "prog"
    // give "/opt/app/prog.ini".
    if (!m_name.isEmpty())
        m_fileName = QDir::cleanPath(QFileInfo(m_folder + m_name).absoluteFilePath());
    else
        m_fileName = m_folder + TOrvSystemSingleton::GetSystem()->GetExeName() + QStringLiteral(".ini");

    if (!OrvIsValidFileName(m_fileName))
        OrvRaise<EOrvConfig>(QStringLiteral("Nome ou caminho do arquivo de configuração inválido"));

    if (m_autoLoad)
        Load();
}

bool TOrvConfig::FileExists() const
{
    return QFileInfo::exists(m_fileName);
}

bool TOrvConfig::Load()
{
    const bool existed = LoadItems();
    if (m_onAfterLoad)
        m_onAfterLoad(self());
    return existed;
}

bool TOrvConfig::LoadItems()
{
    const bool existed = FileExists();
    // The items are loaded even when the file is missing, which is how they receive their
    // defaults.
    const orv::IniFile ini(m_fileName);
    for (TOrvConfigItem *item : m_items)
        item->LoadFromIni(ini);
    return existed;
}

bool TOrvConfig::Save()
{
    // The handler runs before the first write, so values it changes still reach the file.
    if (m_onBeforeSave)
        m_onBeforeSave(self());
    return SaveItems();
}

bool TOrvConfig::SaveItems()
{
    orv::IniFile ini(m_fileName);
    // An item's false only means it was skipped. A refused write throws and leaves the later items
    // unwritten.
    for (TOrvConfigItem *item : m_items)
        item->SaveToIni(ini);
    return true;
}
