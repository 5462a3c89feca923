#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace orv {

// The registry's contents as kept on disk: an INI-like text in the layout of a registry
// export (one section per key, full path with the root's name; one line per value):
//
//   [HKEY_CURRENT_USER\Software\OrvSolutions\Servers]
//   "DIVA_RAR_UVOR"="/opt/zaza/"
//   "Zaza"=dword:00002af8
//
// Key paths and value names are matched without regard to case and keep the case they were
// created with. Changes are read-modify-write under a lock file and saved atomically, so the
// desktop program and the sync host can share the file.
class RegistryStore
{
public:
    enum class ValueType { None, String, Integer };

    struct Value
    {
        QString name;             // empty: the key's default value ("@" on disk)
        ValueType type = ValueType::String;
        QString text;
        quint32 number = 0;
    };

    struct Key
    {
        QString path;             // full path, "\"-separated, root name first
        QList<Value> values;
    };

    explicit RegistryStore(const QString &fileName);

    // The file in use: $ORV_REGISTRY_FILE, else $XDG_CONFIG_HOME (or ~/.config)
    // /OrvSolutions/registry.ini.
    static QString defaultFileName();

    // A snapshot of the file; a missing file is an empty registry.
    static RegistryStore read(const QString &fileName);

    // Loads the file under the lock, lets change() edit it and saves when it answers true.
    // Answers false when the file cannot be locked or written.
    static bool modify(const QString &fileName, const std::function<bool(RegistryStore &)> &change);

    // Joins and cleans a path: no empty parts, no leading or trailing "\".
    static QString normalizePath(QStringView path);

    bool keyExists(QStringView path) const;
    const Key *findKey(QStringView path) const;
    Key *findKey(QStringView path);
    Key &createKey(QStringView path);
    bool removeKey(QStringView path);            // with everything below it
    QStringList subKeyNames(QStringView path) const;

    static const Value *findValue(const Key &key, QStringView name);
    static Value *findValue(Key &key, QStringView name);
    static void setValue(Key &key, const Value &value);
    static bool removeValue(Key &key, QStringView name);

    QByteArray toText() const;
    void parse(const QByteArray &text);

private:
    bool load();
    bool save() const;

    QString m_fileName;
    QList<Key> m_keys;
};

} // namespace orv
