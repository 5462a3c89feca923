/*
 * Keeps registry keys as a flat list in memory and carries them to and from a text file. There is
 * no tree: parents, children and whole branches are found by comparing path prefixes, so a parent
 * may exist with no entry of its own. Edits to the file go through modify, which locks, loads,
 * runs the caller's change and saves, while read takes a snapshot without the lock. The key
 * methods compare paths as given, so these must already have the form normalizePath produces, as
 * parse ensures for section lines.
 */
#include "platform/registry/RegistryStore.h"

#include "platform/rtl/SaveFile.h"
#include "platform/rtl/UserFolders.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QMutex>

namespace orv {

namespace {

constexpr QChar Separator = u'\\';

bool sameText(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// True when path is prefix itself or lies below it.
bool isAtOrBelow(QStringView path, QStringView prefix)
{
    // An empty prefix holds every path; the separator test below would otherwise look at the
    // path's first letter.
    if (prefix.isEmpty())
        return true;
    if (!path.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    // Without the separator test, Software\Orv2 would count as lying below Software\Orv.
    return path.size() == prefix.size() || path.at(prefix.size()) == Separator;
}

// Line breaks are escaped because parse splits the text into lines before it looks at quotes;
// backslashes and quotes, so that unquote finds the true end.
QString quoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += u"\\\\"; break;
        case '"': out += u"\\\""; break;
        case '\n': out += u"\\n"; break;
        case '\r': out += u"\\r"; break;
        default: out += c;
        }
    }
    out += u'"';
    return out;
}

// Reads a quoted text starting at pos (on the opening quote); pos ends after the closing one.
std::optional<QString> unquote(QStringView line, qsizetype &pos)
{
    if (pos >= line.size() || line.at(pos) != u'"')
        return std::nullopt;
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line.at(pos);
        if (c == u'"') {
            ++pos;
            return out;
        }
        // After a backslash, n and r give line breaks and any other character stands for itself,
        // which restores backslashes and quotes.
        if (c == u'\\' && pos + 1 < line.size()) {
            const QChar e = line.at(++pos);
            out += e == u'n' ? QChar(u'\n') : e == u'r' ? QChar(u'\r') : e;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

// One process-wide guard: threads of one program share the lock file's owner (the process).
QMutex &processLock()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

RegistryStore::RegistryStore(const QString &fileName)
    : m_fileName(fileName)
{
}

QString RegistryStore::defaultFileName()
{
    return userStatePath("ORV_REGISTRY_FILE", "XDG_CONFIG_HOME", u".config", u"registry.ini");
}

RegistryStore RegistryStore::read(const QString &fileName)
{
    RegistryStore store(fileName);
    store.load();
    return store;
}

bool RegistryStore::modify(const QString &fileName, const std::function<bool(RegistryStore &)> &change)
{
    // The mutex is not recursive, so calling modify from inside change would block for good.
    QMutexLocker guard(&processLock());
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QLockFile lock(fileName + u".lock");
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(10000))
        return false;
    RegistryStore store(fileName);
    // Loading under the lock makes the change build on the latest contents. A file that exists but
    // cannot be opened stops here, before a save could replace it with an empty registry.
    if (!store.load())
        return false;
    // Declining to save is no failure, so a caller that must know whether something changed has to
    // note it itself.
    if (!change(store))
        return true;
    return store.save();
}

QString RegistryStore::normalizePath(QStringView path)
{
    QStringList parts;
    for (QStringView part : path.split(Separator, Qt::SkipEmptyParts))
        parts << part.toString();
    return parts.join(Separator);
}

// A key exists when anything lies below it, even without an entry of its own; findKey needs that
// entry.
bool RegistryStore::keyExists(QStringView path) const
{
    for (const Key &key : m_keys)
        if (isAtOrBelow(key.path, path))
            return true;
    return false;
}

const RegistryStore::Key *RegistryStore::findKey(QStringView path) const
{
    for (const Key &key : m_keys)
        if (sameText(key.path, path))
            return &key;
    return nullptr;
}

RegistryStore::Key *RegistryStore::findKey(QStringView path)
{
    return const_cast<Key *>(std::as_const(*this).findKey(path));
}

RegistryStore::Key &RegistryStore::createKey(QStringView path)
{
    if (Key *existing = findKey(path))
        return *existing;
    // A key reached through an existing parent takes the parent's spelling, as Windows does.
    QString spelled = path.toString();
    // Tries the longest prefix first, then one part less each time. With
    // HKEY_CURRENT_USER\Software\Orv stored, HKEY_CURRENT_USER\SOFTWARE\ORV\New is added as
    // HKEY_CURRENT_USER\Software\Orv\New.
    for (qsizetype end = path.size(); end > 0; end = path.lastIndexOf(Separator, end - 1)) {
        const QStringView prefix = path.first(end);
        const auto known = std::find_if(m_keys.cbegin(), m_keys.cend(),
                                        [prefix](const Key &key) { return isAtOrBelow(key.path, prefix); });
        if (known != m_keys.cend()) {
            spelled.replace(0, end, known->path.left(end));
            break;
        }
    }
    m_keys.append(Key{spelled, {}});
    return m_keys.last();
}

bool RegistryStore::removeKey(QStringView path)
{
    return m_keys.removeIf([path](const Key &key) { return isAtOrBelow(key.path, path); }) > 0;
}

QStringList RegistryStore::subKeyNames(QStringView path) const
{
    QStringList names;
    // Skips the path and its separator. For HKEY_CURRENT_USER\Software that is 27 characters, so
    // HKEY_CURRENT_USER\Software\Orv\Servers gives "Orv", listed once however many keys lie below
    // it.
    const qsizetype skip = path.isEmpty() ? 0 : path.size() + 1;
    for (const Key &key : m_keys) {
        if (key.path.size() <= skip || !isAtOrBelow(key.path, path) || sameText(key.path, path))
            continue;
        const QString name = QStringView(key.path).sliced(skip).split(Separator).first().toString();
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

const RegistryStore::Value *RegistryStore::findValue(const Key &key, QStringView name)
{
    for (const Value &value : key.values)
        if (sameText(value.name, name))
            return &value;
    return nullptr;
}

RegistryStore::Value *RegistryStore::findValue(Key &key, QStringView name)
{
    return const_cast<Value *>(findValue(std::as_const(key), name));
}

void RegistryStore::setValue(Key &key, const Value &value)
{
    if (Value *existing = findValue(key, value.name)) {
        const QString name = existing->name;   // a rewrite keeps the name's first spelling
        *existing = value;
        existing->name = name;
    } else {
        key.values.append(value);
    }
}

bool RegistryStore::removeValue(Key &key, QStringView name)
{
    return key.values.removeIf([name](const Value &v) { return sameText(v.name, name); }) > 0;
}

QByteArray RegistryStore::toText() const
{
    QString out;
    for (const Key &key : m_keys) {
        if (!out.isEmpty())
            out += u'\n';
        out += u'[' + key.path + u"]\n";
        for (const Value &value : key.values) {
            out += value.name.isEmpty() ? QStringLiteral("@") : quoted(value.name);
            out += u'=';
            // Eight hex digits, padded with zeros: 11000 becomes dword:00002af8.
            if (value.type == ValueType::Integer)
                out += u"dword:" + QStringLiteral("%1").arg(value.number, 8, 16, QChar(u'0'));
            else
                out += quoted(value.text);
            out += u'\n';
        }
    }
    return out.toUtf8();
}

// Lines that do not fit the layout are skipped, not reported. A repeated section adds to the first
// one, and a repeated value replaces the earlier one, through createKey and setValue.
void RegistryStore::parse(const QByteArray &text)
{
    m_keys.clear();
    Key *current = nullptr;
    for (const QString &raw : QString::fromUtf8(text).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // The pointer leads into m_keys, whose items may move when a key is appended. It stays
            // valid because only this line appends, and it renews the pointer.
            current = &createKey(normalizePath(QStringView(line).sliced(1, line.size() - 2)));
            continue;
        }
        if (!current)
            continue;
        Value value;
        qsizetype pos = 0;
        if (line.startsWith(u'@')) {
            pos = 1;
        } else if (auto name = unquote(line, pos)) {
            value.name = *name;
        } else {
            continue;
        }
        if (pos >= line.size() || line.at(pos) != u'=')
            continue;
        ++pos;
        const QStringView data = QStringView(line).sliced(pos);
        // A text value starts with a quote, so one that reads "dword:1" is not taken for a number.
        if (data.startsWith(u"dword:", Qt::CaseInsensitive)) {
            bool ok = false;
            value.type = ValueType::Integer;
            value.number = data.sliced(6).toUInt(&ok, 16);
            if (!ok)
                continue;
        } else if (auto text = unquote(line, pos)) {
            value.text = *text;
        } else {
            continue;
        }
        setValue(*current, value);
    }
}

bool RegistryStore::load()
{
    QFile file(m_fileName);
    // A missing file counts as loaded, which lets modify create it on the first change.
    if (!file.exists()) {
        m_keys.clear();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly))
        return false;
    parse(file.readAll());
    return true;
}

bool RegistryStore::save() const
{
    return saveFile(m_fileName, toText());
}

} // namespace orv
