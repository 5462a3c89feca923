#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace orv {

// The Windows registry class as the system uses it, over the INI-backed store of
// RegistryStore. Key paths use "\": a path that starts with "\" is taken from the root key,
// any other from the key that is open (or the root when none is). Keys and value names are
// matched without regard to case. Failures are reported as the Windows class reports them:
// false from open/delete/exists, RegistryException from reads of the wrong type and from
// writes that cannot be made.
class Registry
{
public:
    enum class RootKey { CurrentUser, LocalMachine };
    enum class DataType { Unknown, String, Integer };

    explicit Registry(RootKey root = RootKey::CurrentUser);
    // Tests and tools may point one instance at another file.
    Registry(RootKey root, const QString &fileName);

    RootKey rootKey() const { return m_root; }
    void setRootKey(RootKey root);         // closes the open key

    bool openKey(const QString &key, bool canCreate);
    bool openKeyReadOnly(const QString &key);
    void closeKey();
    bool hasCurrentKey() const { return m_open; }
    QString currentPath() const { return m_current; }   // below the root, no leading "\"

    bool keyExists(const QString &key) const;
    bool createKey(const QString &key);
    bool deleteKey(const QString &key);    // with all its subkeys
    QStringList keyNames() const;          // subkeys of the open key
    QStringList valueNames() const;

    bool valueExists(const QString &name) const;
    DataType dataType(const QString &name) const;
    bool deleteValue(const QString &name);

    QString readString(const QString &name) const;    // missing: empty text
    int readInteger(const QString &name) const;       // missing: RegistryException
    void writeString(const QString &name, const QString &value);
    void writeInteger(const QString &name, int value);

    QString fileName() const { return m_fileName; }

private:
    QString rootName() const;
    QString resolve(const QString &key) const;        // full store path of a key argument
    QString currentStorePath() const;

    QString m_fileName;
    RootKey m_root;
    QString m_current;
    bool m_open = false;
    bool m_readOnly = false;
};

} // namespace orv
