/*
 * Loads and saves an integer setting, in plain or encrypted form. When a stored text does not
 * decrypt, the value becomes a fallback and saving is held back until SetValue gives a new one or
 * a load succeeds.
 */
#include "CmLib/core/framework/OrvConfigItemInteger.h"

#include "platform/rtl/IniFile.h"
#include "platform/rtl/StrConvert.h"

TOrvConfigItemInteger::TOrvConfigItemInteger(TOrvConfig *config, const std::shared_ptr<IOrvConfigItemString> &parent,
                                             int defaultValue, const QString &ident, const QString &section)
    : TOrvConfigItem(config, parent, ident, section)
    , m_default(defaultValue)
{
}

void TOrvConfigItemInteger::LoadFromIni(const orv::IniFile &ini)
{
    if (HasParent())
        return;
    // A new load judges the text afresh, so an earlier failure must not go on blocking saves.
    m_keepStoredText = false;
    if (!GetEncrypted()) {
        m_value = ini.readInteger(GetSection(), GetIdent(), m_default);
        return;
    }
    const QString defaultText = QString::number(m_default);
    const QString text = ini.readString(GetSection(), GetIdent(), defaultText);
    // A missing key comes back as the plain default, which is no cipher text. With default 10,
    // "10" is taken as it stands and any other text is decrypted.
    if (text != defaultText)
        Decrypt(text);
    else
        m_value = m_default;
}

bool TOrvConfigItemInteger::SaveToIni(orv::IniFile &ini)
{
    if (!TOrvConfigItem::SaveToIni(ini) || m_keepStoredText)
        return false;
    if (GetEncrypted())
        WriteString(ini, Encrypt());
    else
        WriteInteger(ini, m_value);
    return true;
}

QString TOrvConfigItemInteger::Encrypt()
{
    return EncryptText(QString::number(m_value));
}

void TOrvConfigItemInteger::Decrypt(const QString &text)
{
    bool ok = false;
    const QString plain = DecryptText(text, ok);
    m_value = orv::strToIntDef(plain, 0);
    // The fallback value must not overwrite a text that could not be read.
    m_keepStoredText = !ok;
}

int TOrvConfigItemInteger::GetValue()
{
    return ValueThroughEvent(m_value, m_onGetValue);
}

void TOrvConfigItemInteger::SetValue(int value)
{
    m_value = value;
    m_keepStoredText = false;
}
