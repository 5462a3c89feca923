#pragma once

#include "CmLib/core/framework/IOrvConfig.h"
#include "CmLib/core/framework/OrvObject.h"

#include <vector>

class IOrvConfigItemString;
class TOrvConfigItem;

// A typed configuration in an INI file. A configuration class makes its items in its
// Initialize (through NewItem); Open names the file and loads it, Save writes every item that
// may be written, defaults included. Releasing a configuration with AutoSave set saves it.
class TOrvConfig : public TOrvObject, public virtual IOrvConfigHelper
{
public:
    TOrvConfig() = default;
    ~TOrvConfig() override;

    bool Load() override;
    bool Save() override;
    QString GetFileName() const override { return m_fileName; }
    bool GetAutoLoad() const override { return m_autoLoad; }
    void SetAutoLoad(bool value) override { m_autoLoad = value; }
    bool GetAutoSave() const override { return m_autoSave; }
    void SetAutoSave(bool value) override { m_autoSave = value; }

    void Open() override;
    bool FileExists() const override;
    TOrvConfigEvent GetOnBeforeSave() const override { return m_onBeforeSave; }
    TOrvConfigEvent GetOnAfterLoad() const override { return m_onAfterLoad; }
    QString GetConfigName() const override { return m_name; }
    QString GetFolder() const override { return m_folder; }
    void SetOnBeforeSave(TOrvConfigEvent event) override { m_onBeforeSave = std::move(event); }
    void SetOnAfterLoad(TOrvConfigEvent event) override { m_onAfterLoad = std::move(event); }
    void SetConfigName(const QString &name) override { m_name = name; }
    void SetFolder(const QString &folder) override { m_folder = folder; }

    // Reads every item in creation order; answers whether the file existed.
    virtual bool LoadItems();
    // Writes every item in creation order.
    virtual bool SaveItems();

    // Makes an item of this configuration: Item is TOrvConfigItemString, ...Integer or
    // ...Boolean; parent is the string item that keeps it, or empty.
    template <class Item, class Default>
    std::shared_ptr<Item> NewItem(const std::shared_ptr<IOrvConfigItemString> &parent, const Default &value,
                                  const QString &ident, const QString &section)
    {
        return orv::create<Item>(AsOrvObject(), this, parent, value, ident, section);
    }

    // Called by each item as it is made.
    void AddItem(TOrvConfigItem *item) { m_items.push_back(item); }
    const std::vector<TOrvConfigItem *> &Items() const { return m_items; }

private:
    std::shared_ptr<IOrvConfig> self();

    QString m_fileName;
    QString m_name;
    QString m_folder;
    std::vector<TOrvConfigItem *> m_items; // kept alive as this object's children
    TOrvConfigEvent m_onBeforeSave;
    TOrvConfigEvent m_onAfterLoad;
    bool m_autoSave = true;
    bool m_autoLoad = true;
};
