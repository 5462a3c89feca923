#pragma once

#include "CmLib/core/framework/IOrvObject.h"

#include <functional>
#include <memory>

class IOrvConfig;

// Called with the configuration at the start of a save or at the end of a load.
using TOrvConfigEvent = std::function<void(const std::shared_ptr<IOrvConfig> &sender)>;

// A typed configuration kept in an INI file: all items are read in one pass and written in
// one pass.
class IOrvConfig : public virtual IOrvObject
{
public:
    // True when the file existed.
    virtual bool Load() = 0;
    virtual bool Save() = 0;
    virtual QString GetFileName() const = 0;
    virtual bool GetAutoLoad() const = 0;
    virtual void SetAutoLoad(bool value) = 0;
    virtual bool GetAutoSave() const = 0;
    virtual void SetAutoSave(bool value) = 0;
};

// The configuration's file handling. The file's own name and folder are "ConfigName" and
// "Folder" here: GetName and SetName already name the object itself.
class IOrvConfigHelper : public virtual IOrvConfig
{
public:
    // Builds the file name (the program folder unless a folder is set; the program's name
    // with ".ini" unless a name is set) and loads when AutoLoad is set.
    virtual void Open() = 0;
    virtual bool FileExists() const = 0;
    virtual TOrvConfigEvent GetOnBeforeSave() const = 0;
    virtual TOrvConfigEvent GetOnAfterLoad() const = 0;
    virtual QString GetConfigName() const = 0;
    virtual QString GetFolder() const = 0;
    virtual void SetOnBeforeSave(TOrvConfigEvent event) = 0;
    virtual void SetOnAfterLoad(TOrvConfigEvent event) = 0;
    virtual void SetConfigName(const QString &name) = 0;
    virtual void SetFolder(const QString &folder) = 0;
};
