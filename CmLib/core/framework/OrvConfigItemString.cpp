/*
 * Loads and saves a text setting, which may be encrypted, overridden or used as a container for
 * child items. On loading, the text is settled first and then spread over the children; on saving,
 * the children are gathered into JSON first and the result is then written. The children never
 * touch the file themselves, so their values are only as current as the parent's last load or
 * save.
 */
#include "CmLib/core/framework/OrvConfigItemString.h"

#include "CmLib/core/framework/JSONConfigItemString.h"
#include "CmLib/core/framework/JSONConfigItemStringList.h"
#include "platform/rtl/IniFile.h"

#include <cmath>

TOrvConfigItemString::TOrvConfigItemString(TOrvConfig *config, const std::shared_ptr<IOrvConfigItemString> &parent,
                                           const QString &defaultValue, const QString &ident, const QString &section)
    : TOrvConfigItem(config, parent, ident, section)
    , m_default(defaultValue)
    , m_json(orv::create<TJSONConfigItemString>(nullptr))
{
}

void TOrvConfigItemString::LoadFromIni(const orv::IniFile &ini)
{
    if (HasParent())
        return;
    m_keepStoredText = false;
    // An override takes the place of the file's text and is used as plain text, so it is not
    // decrypted.
    if (!m_override.isEmpty()) {
        m_value = m_override;
    } else {
        m_value = ini.readString(GetSection(), GetIdent(), m_default);
        // A missing key yields the plain default, so text equal to the default is not decrypted.
        if (GetEncrypted() && m_value != m_default)
            Decrypt(m_value);
    }
    // Comes last because the children are read from the final, decrypted or overridden text.
    if (!m_children.empty())
        LoadChildren();
}

bool TOrvConfigItemString::SaveToIni(orv::IniFile &ini)
{
    // An override is not written, so it lasts no longer than the program and the file keeps its
    // own value. The check stands before SaveChildren, so a refused save leaves m_value alone.
    if (!TOrvConfigItem::SaveToIni(ini) || !m_override.isEmpty() || m_keepStoredText)
        return false;
    // Has to come before the write: it rebuilds m_value, which is then written or encrypted.
    if (!m_children.empty())
        SaveChildren();
    // The stored value is written directly; this item's own OnGetValue handler is not asked.
    WriteString(ini, GetEncrypted() ? Encrypt() : m_value);
    return true;
}

QString TOrvConfigItemString::Encrypt()
{
    return EncryptText(m_value);
}

void TOrvConfigItemString::Decrypt(const QString &text)
{
    bool ok = false;
    // On failure the value is the cipher's invalid-text result, and the flag keeps it out of the
    // file.
    m_value = DecryptText(text, ok);
    m_keepStoredText = !ok;
}

QString TOrvConfigItemString::GetValue()
{
    return ValueThroughEvent(m_value, m_onGetValue);
}

void TOrvConfigItemString::SetValue(const QString &value)
{
    m_value = value;
    m_keepStoredText = false;
}

void TOrvConfigItemString::LoadChildren()
{
    TJSONConfigItemStringList &list = m_json->GetList();
    // Entries of an earlier load or save must not be matched again.
    list.clear();
    m_json->SetJSON(m_value);
    for (const auto &child : m_children) {
        auto key = std::dynamic_pointer_cast<IOrvConfigItemKey>(child);
        bool matched = false;
        for (int i = 0; key && i < list.count(); ++i) {
            // Section and key together identify a child, so two children may share a key name in
            // different sections.
            const TJSONConfigItemStringItem &entry = *list.at(i);
            if (entry.Section != key->GetSection() || entry.Ident != key->GetIdent())
                continue;
            matched = true; // every match applies, so the last one wins
            if (auto s = std::dynamic_pointer_cast<IOrvConfigItemString>(child))
                s->SetValue(entry.ValueString);
            else if (auto n = std::dynamic_pointer_cast<IOrvConfigItemInteger>(child))
                n->SetValue(entry.ValueInteger);
            else if (auto b = std::dynamic_pointer_cast<IOrvConfigItemBoolean>(child))
                b->SetValue(entry.ValueBoolean);
            else if (auto c = std::dynamic_pointer_cast<IOrvConfigItemCurrency>(child))
                c->SetValue(std::llround(entry.ValueFloat * 10000));
        }
        if (matched)
            continue;
        // A child without an entry goes back to its default rather than keep the value of an
        // earlier load.
        if (auto s = std::dynamic_pointer_cast<IOrvConfigItemString>(child))
            s->SetValue(s->GetDefault());
        else if (auto n = std::dynamic_pointer_cast<IOrvConfigItemInteger>(child))
            n->SetValue(n->GetDefault());
        else if (auto b = std::dynamic_pointer_cast<IOrvConfigItemBoolean>(child))
            b->SetValue(b->GetDefault());
        else if (auto c = std::dynamic_pointer_cast<IOrvConfigItemCurrency>(child))
            c->SetValue(c->GetDefault());
    }
}

void TOrvConfigItemString::SaveChildren()
{
    TJSONConfigItemStringList &list = m_json->GetList();
    list.clear();
    for (const auto &child : m_children) {
        auto key = std::dynamic_pointer_cast<IOrvConfigItemKey>(child);
        // The list is rebuilt with one entry per child, in the order the children were added;
        // entries that belong to no child are dropped.
        TJSONConfigItemStringItem &entry = *list.addItem();
        if (key) {
            entry.Section = key->GetSection();
            entry.Ident = key->GetIdent();
        }
        if (auto s = std::dynamic_pointer_cast<IOrvConfigItemString>(child))
            entry.ValueString = s->GetValue();
        else if (auto n = std::dynamic_pointer_cast<IOrvConfigItemInteger>(child))
            entry.ValueInteger = n->GetValue();
        else if (auto b = std::dynamic_pointer_cast<IOrvConfigItemBoolean>(child))
            entry.ValueBoolean = b->GetValue();
        else if (auto c = std::dynamic_pointer_cast<IOrvConfigItemCurrency>(child))
            entry.ValueFloat = double(c->GetValue()) / 10000;
    }
    m_value = m_json->ToJSON();
}
