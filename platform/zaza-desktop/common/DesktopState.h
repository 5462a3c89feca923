#pragma once

#include <QtCore/QString>
#include <QtCore/QList>

#include <optional>

namespace orv::zaza {

// One HotSync user of this computer.
struct DesktopUser {
    quint32 id = 0;
    QString name;
    QString folder;   // below the root folder
};

// The folder where the stand-in Zaza Desktop keeps everything: the users file, the
// registered conduits and, per user, the handheld's databases, the install queue and the
// HotSync log. ZAZA_DESKTOP_HOME moves it (tests); ZAZA_DESKTOP_SYNC_USER names the
// user whose handheld is connected during a sync.
class DesktopState {
public:
    static QString rootFolder();
    static QString usersFile();
    static QString conduitsFile();

    static QList<DesktopUser> users();
    static std::optional<DesktopUser> userByName(const QString &name);
    static std::optional<DesktopUser> userById(quint32 id);
    // Not empty, not "." or "..", no control characters (tabs and line breaks included).
    static bool isValidUserName(const QString &name);
    // The user of that name, added when new; none for a name that is not valid.
    static std::optional<DesktopUser> addUser(const QString &name);

    static QString userFolder(const DesktopUser &user);
    static QString handheldFolder(const DesktopUser &user);
    static QString installFolder(const DesktopUser &user);
    static QString logFile(const DesktopUser &user);
    // A database's name field: 32 bytes ending with a NUL, so a name is at most 31 bytes.
    static constexpr qsizetype kNameField = 32;
    // The name a field holds; empty when it holds none or no NUL ends it.
    static QByteArrayView databaseName(const char *field);
    // The file of a handheld database in a handheld folder: the database's name
    // (Windows-1252, "/" written "_") and the suffix of its kind ("pdb" for the record
    // databases the sync manager opens, "prc" for an application).
    static QString databaseFile(const QString &folder, QByteArrayView name, const QString &suffix = QStringLiteral("pdb"));

    // The user of the running sync, when there is one.
    static std::optional<DesktopUser> syncUser();
};

// A text file of lines (UTF-8), as the state folder keeps its lists; written atomically.
QStringList readTextLines(const QString &path);
void writeTextLines(const QString &path, const QStringList &lines);

// Copies text into a caller's buffer of `size` bytes as a NUL-terminated Windows-1252
// string; false when it does not fit.
bool copyToBuffer(const QString &text, char *buffer, qsizetype size);

} // namespace orv::zaza
