/*
 * Declares the text item, which can also act as parent of other items. Its current text, its
 * default and its override are kept apart, and the JSON object translates between the text and the
 * children's values.
 */
#pragma once

#include "CmLib/core/framework/OrvConfigItem.h"

#include <vector>

class IJSONConfigItemString;

// A text setting. It may carry child items, whose values it keeps as one line of JSON.
class TOrvConfigItemString : public TOrvConfigItem, public virtual IOrvConfigItemParent
{
public:
    TOrvConfigItemString(TOrvConfig *config, const std::shared_ptr<IOrvConfigItemString> &parent,
                         const QString &defaultValue, const QString &ident, const QString &section);

    void LoadFromIni(const orv::IniFile &ini) override;
    bool SaveToIni(orv::IniFile &ini) override;
    QString Encrypt() override;
    void Decrypt(const QString &text) override;

    // Text made only of white space counts as empty.
    bool IsEmpty() const override { return m_value.trimmed().isEmpty(); }
    QString AsString() const override { return m_value; }

    QString GetValue() override;
    void SetValue(const QString &value) override;
    QString GetDefault() const override { return m_default; }
    TOrvConfigGetValueEvent<QString> GetOnGetValue() const override { return m_onGetValue; }
    void SetOnGetValue(TOrvConfigGetValueEvent<QString> event) override { m_onGetValue = std::move(event); }
    QString GetOverride() const override { return m_override; }
    // Only stores the text; it reaches the value at the next load.
    void SetOverride(const QString &value) override { m_override = value; }
    void AddChildItem(const std::shared_ptr<IOrvConfigItem> &item) override { m_children.push_back(item); }

    // The children in the order they were added, which is also their order in the JSON.
    const std::vector<std::shared_ptr<IOrvConfigItem>> &ChildItems() const { return m_children; }

private:
    void LoadChildren();
    void SaveChildren();

    QString m_value;
    QString m_default;
    // While not empty, it replaces the file's text on loading and keeps the item from being saved.
    QString m_override;
    // Shared ownership is possible without a cycle because a child refers to its parent weakly.
    std::vector<std::shared_ptr<IOrvConfigItem>> m_children;
    // Its list is working space, cleared at the start of LoadChildren and SaveChildren.
    std::shared_ptr<IJSONConfigItemString> m_json;
    TOrvConfigGetValueEvent<QString> m_onGetValue;
};
