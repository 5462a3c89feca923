/*
 * Turns a command line into calls of the Install Aide and reports the outcome as text and an exit
 * code. run guards execute, which first reads the switches into the object's flags and then lists
 * the users, installs for one user or for all, or prints the usage. Installing for all users goes
 * through the single-user path, so the messages are the same. Text written by say obeys the quiet
 * flag; the usage and the user list are printed regardless. The flags are set and never cleared,
 * so one object serves one command line.
 */
#include "tolvex/Tolvex.h"
#include "tolvex/InstallAide.h"

#include "platform/rtl/Windows1252.h"

#include <QtCore/QDir>

#include <cstdio>

namespace {

constexpr int kNameSize = 41;   // 40 characters and the terminator
constexpr int kNoSuchUser1 = -554;
constexpr int kNoSuchUser2 = -505;

const QString kBanner = QStringLiteral("Tolvex for Windows NT/2000/XP v1.0\n");

const char *const kUsage[] = {
    "This program allows installation of Zaza OS files through command-line.",
    "You can install files to one specific user or to all users.",
    "",
    "Usage:",
    "  Tolvex Filename Username [/AllUsers] [/InstallToCard] [/Quiet]",
    "",
    "Examples:",
    "  Tolvex MyApp.prc /AllUsers",
    "  Tolvex MyData.pdb Carlos",
    "  Tolvex MyApp.prc \"Ana Lima\"",
    "  Tolvex MyApp.prc \"Ana Lima\" /Quiet",
    "  Tolvex MyData.pdb \"Rui Costa\" /InstallToCard",
    "  Tolvex MyData.pdb \"Rui Costa\" /InstallToCard /Quiet",
    "",
    "Extras:",
    "  Tolvex /ShowUsers",
    "  Shows all HotSync users stored on the computer.",
};

// Accepts / or - before the name and ignores case, so -quiet and /QUIET both match Quiet.
bool isSwitch(const QString &argument, const char *name)
{
    if (!argument.startsWith(u'/') && !argument.startsWith(u'-'))
        return false;
    return argument.mid(1).compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0;
}

// The path the Install Aide gets: a name without a folder is taken from the current folder.
QString fullPath(const QString &file)
{
    if (file.contains(u'/') || file.contains(u'\\'))
        return file;
    QString folder = QDir::currentPath();
    if (folder.isEmpty())
        return {};
    // In the root folder the path already ends with a slash, so app.prc becomes /app.prc and not
    // //app.prc.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + file;
}

} // namespace

void printText(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // An install line begins without a newline; the flush shows it before the library is called.
    std::fflush(stdout);
}

Tolvex::Tolvex(const InstallAide &aide)
    : m_aide(aide)
{
}

void Tolvex::say(const QString &text) const
{
    if (!m_quiet)
        printText(text);
}

void Tolvex::printUsage() const
{
    QString text = kBanner + u'\n';
    for (const char *line : kUsage)
        text += QLatin1StringView(line) + u'\n';
    printText(text);
}

int Tolvex::run(const QStringList &arguments)
{
    // Anything thrown ends as exit code 1, and once the quiet flag is set the message is withheld
    // too.
    try {
        return execute(arguments);
    } catch (int code) {
        say(QStringLiteral("Execution Error. Code: %1.").arg(code));
    } catch (char code) {
        say(QStringLiteral("Execution Error. Code: %1,").arg(QChar::fromLatin1(code)));
    } catch (...) {
        say(QStringLiteral("Unknown Execution Error."));
    }
    return 1;
}

int Tolvex::execute(const QStringList &arguments)
{
    // Switches are recognised at any position, but an unknown word is refused only from index 3
    // on, since the first two places may hold the file and the user. In "app.prc Carlos /Bogus"
    // the last word has index 3 and is reported.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (isSwitch(a, "Quiet"))
            m_quiet = true;
        else if (isSwitch(a, "InstallToCard"))
            m_toCard = true;
        else if (isSwitch(a, "AllUsers"))
            m_allUsers = true;
        else if (i >= 3) {
            printUsage();
            printText(QStringLiteral("\nInvalid parameter [%1].\n").arg(a));
            return 1;
        }
    }
    // Switches count as well: a file, a user and three switches make five, which is over the limit
    // and gives the usage.
    const qsizetype count = arguments.size() - 1;
    if (count == 1) {
        if (isSwitch(arguments[1], "ShowUsers"))
            return showUsers();
        printUsage();
        return 1;
    }
    if (count >= 2 && count <= 4) {
        say(kBanner + QStringLiteral("\n\n"));
        // With /AllUsers the second argument is not used as a user name, so "app.prc /AllUsers" is
        // complete.
        return m_allUsers ? installForAllUsers(arguments[1]) : installForUser(arguments[1], arguments[2]);
    }
    printUsage();
    return 1;
}

int Tolvex::showUsers() const
{
    const int32_t count = m_aide.userCount();
    QString text = kBanner + QStringLiteral("\n\nHotSync users on this computer:\n") + QString(31, u'-') + u'\n';
    if (count <= 0)
        text += QStringLiteral("No HotSync users found on this computer.\n");
    for (int32_t i = 0; i < count; ++i) {
        char name[kNameSize] = {};
        int16_t size = kNameSize;
        if (m_aide.user(uint32_t(i), name, &size) >= 0)
            text += QStringLiteral("> ") + orv::fromWindows1252(name) + u'\n';
    }
    printText(text);
    return 0;
}

// Prints the library's error, if any, behind the line installForUser has begun. The id starts at
// 0, and the caller takes 0 as a failure.
uint32_t Tolvex::userId(const QString &user) const
{
    // Cut to 40 bytes, the longest name that fits the name buffers used here with their
    // terminator.
    const QByteArray name = orv::toWindows1252(user).left(kNameSize - 1);
    uint32_t id = 0;
    const int32_t result = m_aide.userIdFromName(name.constData(), &id);
    if (result == kNoSuchUser1 || result == kNoSuchUser2)
        say(QStringLiteral("Error [%1].\nUser \"%2\" does not exist on this computer.\n").arg(result).arg(user));
    else if (result != 0)
        say(QStringLiteral("Error [%1].\nUnknown error code.\n").arg(result));
    return id;
}

int Tolvex::installForUser(const QString &file, const QString &user) const
{
    say(QStringLiteral("Instaling %1 to %2%3....").arg(file, user, m_toCard ? QStringLiteral(" (Expansion Card)") : QString()));
    const uint32_t id = userId(user);
    if (id == 0)
        return 1;
    const QString path = fullPath(file);
    const QByteArray pathBytes = orv::toWindows1252(path);
    // The card call identifies the user by id and always names slot 0; the other call takes the
    // user's name.
    const int32_t result = m_toCard ? m_aide.slotInstallFile(id, 0, pathBytes.constData())
                                    : m_aide.installFile(orv::toWindows1252(user).constData(), pathBytes.constData());
    switch (result) {
    case 0:
        say(QStringLiteral("OK!\n"));
        return 0;
    case -506: case -511: case -513: case -515: case -517:
        say(QStringLiteral("Error [%1].\nInvalid file \"%2\".\n").arg(result).arg(path));
        return 1;
    case -512:
        say(QStringLiteral("Error [%1].\nThis file is already scheduled to be installed on next HotSync.\n").arg(result));
        return 1;
    case -504:
        say(QStringLiteral("Error [%1].\nUnable to install the file \"%2\".\n").arg(result).arg(path));
        return 1;
    default:
        say(QStringLiteral("Error [%1].\nUnknown error code.\n").arg(result));
        return 1;
    }
}

int Tolvex::installForAllUsers(const QString &file) const
{
    const int32_t count = m_aide.userCount();
    if (count <= 0) {
        say(QStringLiteral("No HotSync users found on this computer.\n"));
        // No users at all counts as success and a negative count as failure, though both print the
        // same line.
        return count == 0 ? 0 : 1;
    }
    int installed = 0;
    for (int32_t i = 0; i < count; ++i) {
        char name[kNameSize] = {};
        int16_t size = kNameSize;
        if (m_aide.user(uint32_t(i), name, &size) >= 0 && installForUser(file, orv::fromWindows1252(name)) == 0)
            ++installed;
    }
    // A user whose name could not be read is not counted either: 2 installs for 3 users give exit
    // code 1.
    return installed == count ? 0 : 1;
}
