/*
 * Loads, saves and answers a Boolean setting. Only an item without a parent reads or writes the
 * file; a child gets its value from its parent.
 */
#include "CmLib/core/framework/OrvConfigItemBoolean.h"

#include "platform/rtl/IniFile.h"

TOrvConfigItemBoolean::TOrvConfigItemBoolean(TOrvConfig *config, const std::shared_ptr<IOrvConfigItemString> &parent,
                                             bool defaultValue, const QString &ident, const QString &section)
    : TOrvConfigItem(config, parent, ident, section)
    , m_default(defaultValue)
{
}

void TOrvConfigItemBoolean::LoadFromIni(const orv::IniFile &ini)
{
    if (!HasParent())
        m_value = ini.readBool(GetSection(), GetIdent(), m_default);
}

bool TOrvConfigItemBoolean::SaveToIni(orv::IniFile &ini)
{
    if (!TOrvConfigItem::SaveToIni(ini))
        return false;
    WriteBool(ini, m_value);
    return true;
}

// The encrypted flag has no effect on a Boolean: its value is always kept in plain text.
QString TOrvConfigItemBoolean::Encrypt()
{
    return AsString();
}

// The text is ignored and the value stays as it is.
void TOrvConfigItemBoolean::Decrypt(const QString &)
{
}

bool TOrvConfigItemBoolean::GetValue()
{
    // A value the OnGetValue handler leaves accepted replaces the stored one, so reading can
    // change what is saved.
    return ValueThroughEvent(m_value, m_onGetValue);
}
