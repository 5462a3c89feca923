/*
 * Gives a cursor-like view of the registry that holds only the file's name, the root, the open
 * key's path and a read-only mark. No contents are kept: a read loads the file afresh and a write
 * goes through RegistryStore::modify, so changes made by others show at the next call. Key
 * arguments pass through resolve, which makes them full store paths, while the value methods work
 * on the open key, or on the root itself when none is open.
 */
#include "platform/registry/Registry.h"

#include "platform/registry/RegistryException.h"
#include "platform/registry/RegistryStore.h"

namespace orv {

namespace {

QString quotedName(const QString &name)
{
    return u'\'' + name + u'\'';
}

// Copies the value out, since both pointers lead into a local store that is gone on return. A
// missing key and a missing value look the same to the caller.
std::optional<RegistryStore::Value> lookup(const QString &fileName, const QString &keyPath, const QString &name)
{
    const RegistryStore store = RegistryStore::read(fileName);
    const RegistryStore::Key *key = store.findKey(keyPath);
    const RegistryStore::Value *value = key ? RegistryStore::findValue(*key, name) : nullptr;
    return value ? std::optional(*value) : std::nullopt;
}

// A read-only key is refused before the file is touched. Otherwise an absent key is created on the
// way, and a lock, load or save that fails ends in the same exception.
void store(const QString &fileName, const QString &keyPath, bool readOnly, const RegistryStore::Value &entry)
{
    if (readOnly || !RegistryStore::modify(fileName, [&](RegistryStore &registry) {
            RegistryStore::setValue(registry.createKey(keyPath), entry);
            return true;
        }))
        throw RegistryException(u"Failed to set data for " + quotedName(entry.name));
}

} // namespace

Registry::Registry(RootKey root)
    : Registry(root, RegistryStore::defaultFileName())
{
}

Registry::Registry(RootKey root, const QString &fileName)
    : m_fileName(fileName), m_root(root)
{
}

void Registry::setRootKey(RootKey root)
{
    // The open path was found under the old root, so it is dropped before the root changes.
    closeKey();
    m_root = root;
}

QString Registry::rootName() const
{
    return m_root == RootKey::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE")
                                           : QStringLiteral("HKEY_CURRENT_USER");
}

QString Registry::resolve(const QString &key) const
{
    // With "Software\Orv" open, "Servers" becomes HKEY_CURRENT_USER\Software\Orv\Servers and
    // "\Servers" becomes HKEY_CURRENT_USER\Servers. Empty parts leave doubled separators, which
    // normalizePath drops.
    const bool absolute = key.startsWith(u'\\') || !m_open;
    return RegistryStore::normalizePath(QString(rootName() + u'\\' + (absolute ? QString() : m_current) + u'\\' + key));
}

QString Registry::currentStorePath() const
{
    return resolve(QString());
}

// A failed open leaves the previous key open with its read-only mark. The path is resolved before
// m_current changes, because a relative key depends on it.
bool Registry::openKey(const QString &key, bool canCreate)
{
    const QString path = resolve(key);
    bool exists = keyExists(key);
    if (!exists && canCreate)
        exists = RegistryStore::modify(m_fileName, [&path](RegistryStore &store) {
            store.createKey(path);
            return true;
        });
    if (!exists)
        return false;
    // Cuts off the root's name and its separator; for the root itself this leaves an empty path,
    // which resolve turns back into the root.
    m_current = path.mid(rootName().size() + 1);
    m_open = true;
    m_readOnly = false;
    return true;
}

bool Registry::openKeyReadOnly(const QString &key)
{
    if (!openKey(key, false))
        return false;
    // Set last, because a successful openKey clears the mark.
    m_readOnly = true;
    return true;
}

void Registry::closeKey()
{
    m_current.clear();
    m_open = false;
    m_readOnly = false;
}

bool Registry::keyExists(const QString &key) const
{
    const QString path = resolve(key);
    return path.compare(rootName(), Qt::CaseInsensitive) == 0     // a root key always exists
           || RegistryStore::read(m_fileName).keyExists(path);
}

bool Registry::createKey(const QString &key)
{
    const QString path = resolve(key);
    return RegistryStore::modify(m_fileName, [&path](RegistryStore &store) {
        store.createKey(path);
        return true;
    });
}

bool Registry::deleteKey(const QString &key)
{
    const QString path = resolve(key);
    if (path.compare(rootName(), Qt::CaseInsensitive) == 0)
        return false;                    // a root key cannot be deleted
    // modify also answers true when the change declines to save, so whether a key was found is
    // carried out separately.
    bool removed = false;
    const bool saved = RegistryStore::modify(m_fileName, [&](RegistryStore &store) {
        removed = store.removeKey(path);
        return removed;
    });
    return saved && removed;
}

QStringList Registry::keyNames() const
{
    return RegistryStore::read(m_fileName).subKeyNames(currentStorePath());
}

QStringList Registry::valueNames() const
{
    QStringList names;
    const RegistryStore store = RegistryStore::read(m_fileName);
    if (const RegistryStore::Key *key = store.findKey(currentStorePath()))
        for (const RegistryStore::Value &value : key->values)
            names << value.name;
    return names;
}

bool Registry::valueExists(const QString &name) const
{
    return dataType(name) != DataType::Unknown;
}

// Unknown is kept for a missing value, which valueExists relies on; whatever is not an integer
// counts as a string.
Registry::DataType Registry::dataType(const QString &name) const
{
    const auto value = lookup(m_fileName, currentStorePath(), name);
    if (!value)
        return DataType::Unknown;
    return value->type == RegistryStore::ValueType::Integer ? DataType::Integer : DataType::String;
}

bool Registry::deleteValue(const QString &name)
{
    if (m_readOnly)
        return false;
    const QString path = currentStorePath();
    bool removed = false;
    const bool saved = RegistryStore::modify(m_fileName, [&](RegistryStore &store) {
        RegistryStore::Key *key = store.findKey(path);
        removed = key && RegistryStore::removeValue(*key, name);
        return removed;
    });
    return saved && removed;
}

QString Registry::readString(const QString &name) const
{
    const auto value = lookup(m_fileName, currentStorePath(), name);
    if (!value)
        return {};
    if (value->type != RegistryStore::ValueType::String)
        throw RegistryException(u"Invalid data type for " + quotedName(name));
    return value->text;
}

int Registry::readInteger(const QString &name) const
{
    const auto value = lookup(m_fileName, currentStorePath(), name);
    if (!value)
        throw RegistryException(u"Failed to get data for " + quotedName(name));
    if (value->type != RegistryStore::ValueType::Integer)
        throw RegistryException(u"Invalid data type for " + quotedName(name));
    // The store keeps 32 unsigned bits and the cast restores the sign: -1 is written as ffffffff
    // and comes back as -1.
    return static_cast<int>(value->number);
}

void Registry::writeString(const QString &name, const QString &value)
{
    RegistryStore::Value entry;
    entry.name = name;
    entry.type = RegistryStore::ValueType::String;
    entry.text = value;
    store(m_fileName, currentStorePath(), m_readOnly, entry);
}

void Registry::writeInteger(const QString &name, int value)
{
    RegistryStore::Value entry;
    entry.name = name;
    entry.type = RegistryStore::ValueType::Integer;
    entry.number = static_cast<quint32>(value);
    store(m_fileName, currentStorePath(), m_readOnly, entry);
}

} // namespace orv
