#pragma once

#include "CmLib/core/framework/IOrvObject.h"

#include <QtCore/QtGlobal>

#include <functional>
#include <memory>

// Lets a handler change the value an item answers; clearing accept keeps the stored value
// as it was while the caller still gets the handler's value.
template <class T>
using TOrvConfigGetValueEvent = std::function<void(const std::shared_ptr<IOrvObject> &sender, T &value, bool &accept)>;

// One setting of a configuration.
class IOrvConfigItem : public virtual IOrvObject
{
public:
    virtual bool IsEmpty() const = 0;
    virtual QString AsString() const = 0;
};

// Where a setting lives in the file and how it is kept there.
class IOrvConfigItemKey : public virtual IOrvConfigItem
{
public:
    virtual bool GetEncrypted() const = 0;
    virtual void SetEncrypted(bool value) = 0;
    virtual bool GetReadOnly() const = 0;
    virtual void SetReadOnly(bool value) = 0;
    virtual QString GetSection() const = 0;
    virtual void SetSection(const QString &value) = 0;
    virtual QString GetIdent() const = 0;
    virtual void SetIdent(const QString &value) = 0;
};

class IOrvConfigItemString : public virtual IOrvConfigItem
{
public:
    virtual QString GetValue() = 0;
    virtual void SetValue(const QString &value) = 0;
    virtual QString GetDefault() const = 0;
    virtual TOrvConfigGetValueEvent<QString> GetOnGetValue() const = 0;
    virtual void SetOnGetValue(TOrvConfigGetValueEvent<QString> event) = 0;
    // A value that replaces the file's: the key is then neither read nor written.
    virtual QString GetOverride() const = 0;
    virtual void SetOverride(const QString &value) = 0;
    // Makes item a child whose value lives inside this item's value (as JSON).
    virtual void AddChildItem(const std::shared_ptr<IOrvConfigItem> &item) = 0;
};

// A string item seen as the parent of child items.
class IOrvConfigItemParent : public virtual IOrvConfigItemString
{
};

class IOrvConfigItemInteger : public virtual IOrvConfigItem
{
public:
    virtual int GetValue() = 0;
    virtual void SetValue(int value) = 0;
    virtual int GetDefault() const = 0;
    virtual TOrvConfigGetValueEvent<int> GetOnGetValue() const = 0;
    virtual void SetOnGetValue(TOrvConfigGetValueEvent<int> event) = 0;
};

class IOrvConfigItemBoolean : public virtual IOrvConfigItem
{
public:
    virtual bool GetValue() = 0;
    virtual void SetValue(bool value) = 0;
    virtual bool GetDefault() const = 0;
    virtual TOrvConfigGetValueEvent<bool> GetOnGetValue() const = 0;
    virtual void SetOnGetValue(TOrvConfigGetValueEvent<bool> event) = 0;
};

// An amount in ten-thousandths. No item class of the system is one, but child items of
// this kind are taken into and out of their parent's value.
class IOrvConfigItemCurrency : public virtual IOrvConfigItem
{
public:
    virtual qint64 GetValue() = 0;
    virtual void SetValue(qint64 value) = 0;
    virtual qint64 GetDefault() const = 0;
};
