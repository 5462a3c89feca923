#pragma once

#include "platform/process/ProcessIdentity.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

namespace orv::test {

// xdg-open played by a script of the test's, in a folder of its own. The script notes its pid
// first, so that the test can wait for it: nothing else ends it.
class StandInDesktop
{
public:
    enum class Path {
        Unchanged,      // the test passes pathFirst() to the programs it starts
        FirstHere,      // first on this process's PATH, and of what it starts, while the object lives
    };

    explicit StandInDesktop(const QByteArray &script, Path path = Path::Unchanged)
        : m_oldPath(qgetenv("PATH"))
        , m_path(path)
    {
        if (m_path == Path::FirstHere)
            qputenv("PATH", pathFirst());
        QFile file(m_dir.filePath(QStringLiteral("xdg-open")));
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write("#!/bin/sh\necho $$ > \"${0%/*}/pid\"\n" + script + "\n");
        file.close();
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }
    ~StandInDesktop()
    {
        if (m_path == Path::FirstHere)
            qputenv("PATH", m_oldPath);
    }
    StandInDesktop(const StandInDesktop &) = delete;
    StandInDesktop &operator=(const StandInDesktop &) = delete;

    // A line of the script that waits until the test lets it go (a minute at most): xdg-open
    // answering when the test wants it.
    static constexpr const char *UntilLetGo =
        "i=0; until [ -e \"${0%/*}/go\" ] || [ $i -ge 1200 ]; do /bin/sleep 0.05; i=$((i + 1)); done";
    void letGo() const { QFile(m_dir.filePath(QStringLiteral("go"))).open(QIODevice::WriteOnly); }

    QByteArray read(const QString &name) const
    {
        QFile file(m_dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }
    // The PATH with the stand-in first.
    QByteArray pathFirst() const { return QFile::encodeName(m_dir.path()) + ':' + m_oldPath; }

    // True once the script, started, has ended by itself (waited for up to `ms`).
    bool endsWithin(int ms) const
    {
        const QDeadlineTimer deadline(ms);
        for (;;) {
            const QByteArray pid = read(QStringLiteral("pid"));
            if (!pid.isEmpty() && !ProcessIdentity::of(pid.toLongLong()))
                return true;
            if (deadline.hasExpired())
                return false;
            QThread::msleep(20);
        }
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
    Path m_path;
};

} // namespace orv::test
