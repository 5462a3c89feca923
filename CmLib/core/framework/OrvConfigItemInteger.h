/*
 * Declares the integer item, whose number can be stored as plain digits or as encrypted text. The
 * current value and the default are kept apart.
 */
#pragma once

#include "CmLib/core/framework/OrvConfigItem.h"

// A 32-bit integer setting.
class TOrvConfigItemInteger : public TOrvConfigItem, public virtual IOrvConfigItemInteger
{
public:
    TOrvConfigItemInteger(TOrvConfig *config, const std::shared_ptr<IOrvConfigItemString> &parent,
                          int defaultValue, const QString &ident, const QString &section);

    void LoadFromIni(const orv::IniFile &ini) override;
    bool SaveToIni(orv::IniFile &ini) override;
    QString Encrypt() override;
    void Decrypt(const QString &text) override;

    bool IsEmpty() const override { return false; }
    QString AsString() const override { return QString::number(m_value); }

    int GetValue() override;
    // Also lifts the hold that a failed decryption puts on saving, which is why it is not a plain
    // assignment.
    void SetValue(int value) override;
    int GetDefault() const override { return m_default; }
    TOrvConfigGetValueEvent<int> GetOnGetValue() const override { return m_onGetValue; }
    void SetOnGetValue(TOrvConfigGetValueEvent<int> event) override { m_onGetValue = std::move(event); }

private:
    // Is 0 until a load or SetValue; the default does not show before that.
    int m_value = 0;
    int m_default;
    TOrvConfigGetValueEvent<int> m_onGetValue;
};
