#pragma once

#include "CmLib/core/framework/IOrvConfigItem.h"
#include "CmLib/core/framework/OrvObject.h"

class TOrvConfig;
namespace orv {
class IniFile;
}

// The base of every configuration item: its section and key, flags, configuration and
// parent. An item is a child of its configuration and appears in its list of items; an
// item with a parent keeps its value inside the parent's value, never under a key of its own.
class TOrvConfigItem : public TOrvObject, public virtual IOrvConfigItemKey
{
public:
    TOrvConfigItem(TOrvConfig *config, const std::shared_ptr<IOrvConfigItemString> &parent,
                   const QString &ident, const QString &section);

    virtual void LoadFromIni(const orv::IniFile &ini) = 0;
    // Answers whether the item may be written (no parent, not read-only); writes nothing.
    virtual bool SaveToIni(orv::IniFile &ini);
    // The encrypted text of the value, and the value from an encrypted text.
    virtual QString Encrypt() = 0;
    virtual void Decrypt(const QString &text) = 0;

    bool GetEncrypted() const override { return m_encrypted; }
    void SetEncrypted(bool value) override { m_encrypted = value; }
    bool GetReadOnly() const override { return m_readOnly; }
    void SetReadOnly(bool value) override { m_readOnly = value; }
    QString GetSection() const override { return m_section; }
    void SetSection(const QString &value) override { m_section = value; }
    QString GetIdent() const override { return m_ident; }
    void SetIdent(const QString &value) override { m_ident = value; }

    TOrvConfig *Config() const { return m_config; }
    std::shared_ptr<IOrvConfigItemString> Parent() const { return m_parent.lock(); }
    bool HasParent() const { return !m_parent.expired(); }

protected:
    // Joins the configuration's items and the parent's children.
    void Initialize() override;

    // Writes the key; a write the system refuses fails with "Unable to write to <file>".
    void WriteString(orv::IniFile &ini, const QString &value) const;
    void WriteInteger(orv::IniFile &ini, int value) const;
    void WriteBool(orv::IniFile &ini, bool value) const;

    // What GetValue answers: the stored value as the OnGetValue handler leaves it; the handler's
    // value is kept unless it clears accept.
    template <class T>
    T ValueThroughEvent(T &stored, const TOrvConfigGetValueEvent<T> &event)
    {
        T value = stored;
        if (event) {
            bool accept = true;
            event(AsOrvObject(), value, accept);
            if (accept)
                stored = value;
        }
        return value;
    }

    static QString EncryptText(const QString &plain);
    // The plain text, or the cipher's invalid-text result when the text does not decrypt.
    static QString DecryptText(const QString &encrypted, bool &ok);

    // Set when the stored text did not decrypt: the next save leaves that text in the file
    // rather than overwrite it with the invalid-text result, until a new value is set.
    bool m_keepStoredText = false;

private:
    QString m_ident;
    QString m_section;
    TOrvConfig *m_config;
    bool m_encrypted = false;
    bool m_readOnly = false;
    // The parent holds its children; a child only watches its parent.
    std::weak_ptr<IOrvConfigItemString> m_parent;
};
