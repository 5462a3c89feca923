/*
 * Declares the Boolean item, which moves between the INI file, a parent's JSON and callers. Its
 * value and its default are separate: the default takes effect on loading.
 */
#pragma once

#include "CmLib/core/framework/OrvConfigItem.h"

// A yes/no setting, kept as "1" or "0". Booleans are never encrypted.
class TOrvConfigItemBoolean : public TOrvConfigItem, public virtual IOrvConfigItemBoolean
{
public:
    TOrvConfigItemBoolean(TOrvConfig *config, const std::shared_ptr<IOrvConfigItemString> &parent,
                          bool defaultValue, const QString &ident, const QString &section);

    void LoadFromIni(const orv::IniFile &ini) override;
    bool SaveToIni(orv::IniFile &ini) override;
    QString Encrypt() override;
    void Decrypt(const QString &text) override;

    bool IsEmpty() const override { return false; }
    // This text form is not what the file holds; SaveToIni writes the Boolean itself.
    QString AsString() const override { return m_value ? QStringLiteral("S") : QStringLiteral("N"); }

    bool GetValue() override;
    void SetValue(bool value) override { m_value = value; }
    bool GetDefault() const override { return m_default; }
    TOrvConfigGetValueEvent<bool> GetOnGetValue() const override { return m_onGetValue; }
    void SetOnGetValue(TOrvConfigGetValueEvent<bool> event) override { m_onGetValue = std::move(event); }

private:
    // Stays false until a load or SetValue, even when the default is true.
    bool m_value = false;
    bool m_default;
    TOrvConfigGetValueEvent<bool> m_onGetValue;
};
