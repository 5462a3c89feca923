/*
 * Holds what all item types share: joining the configuration and the parent, deciding whether a
 * save may write, and writing a key. Derived items ask SaveToIni first and then call the writer of
 * their type.
 */
#include "CmLib/core/framework/OrvConfigItem.h"

#include "CmLib/core/framework/OrvConfig.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"

TOrvConfigItem::TOrvConfigItem(TOrvConfig *config, const std::shared_ptr<IOrvConfigItemString> &parent,
                               const QString &ident, const QString &section)
    : m_ident(ident)
    , m_section(section)
    , m_config(config)
    , m_parent(parent)
{
}

void TOrvConfigItem::Initialize()
{
    TOrvObject::Initialize();
    // An item made without a configuration joins no list, so no configuration loads or saves it.
    if (m_config)
        m_config->AddItem(this);
    if (auto parent = m_parent.lock())
        parent->AddChildItem(std::dynamic_pointer_cast<IOrvConfigItem>(AsOrvObject()));
}

bool TOrvConfigItem::SaveToIni(orv::IniFile &)
{
    // The parent's JSON already carries a child's value; a key as well would store it twice.
    return !HasParent() && !m_readOnly;
}

void TOrvConfigItem::WriteString(orv::IniFile &ini, const QString &value) const
{
    // Turning a refusal into an exception lets it travel through SaveItems, which ignores the
    // items' Boolean answers.
    if (!ini.writeString(m_section, m_ident, value))
        throw orv::Exception(QStringLiteral("Unable to write to %1").arg(ini.fileName()));
}

void TOrvConfigItem::WriteInteger(orv::IniFile &ini, int value) const
{
    if (!ini.writeInteger(m_section, m_ident, value))
        throw orv::Exception(QStringLiteral("Unable to write to %1").arg(ini.fileName()));
}

void TOrvConfigItem::WriteBool(orv::IniFile &ini, bool value) const
{
    if (!ini.writeBool(m_section, m_ident, value))
        throw orv::Exception(QStringLiteral("Unable to write to %1").arg(ini.fileName()));
}
