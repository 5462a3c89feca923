#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class InstallAide;

// The install tool: queues a handheld file for the next HotSync of one user, of every user
// or of a user's expansion card, and lists the HotSync users.
class Tolvex
{
public:
    explicit Tolvex(const InstallAide &aide);

    // arguments[0] is the program's own name. Returns the exit code.
    int run(const QStringList &arguments);

private:
    int execute(const QStringList &arguments);
    void printUsage() const;
    int showUsers() const;
    uint32_t userId(const QString &user) const;
    int installForUser(const QString &file, const QString &user) const;
    int installForAllUsers(const QString &file) const;
    void say(const QString &text) const;   // only when not quiet

    const InstallAide &m_aide;
    bool m_quiet = false;
    bool m_toCard = false;
    bool m_allUsers = false;
};

// Writes text to the console.
void printText(const QString &text);
