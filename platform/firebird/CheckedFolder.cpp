/*
 * Opens a folder by resolving its path entry by entry in user code, creating what is missing and
 * checking owner and mode on each descriptor. The names still to visit wait in a queue, while Walk
 * holds the chain of folders already passed. A link puts its target's names at the front of the
 * queue, and ".." takes one step off the chain. When the queue is empty, the folder reached is
 * checked once more under the stricter rule and opened for reading.
 */
#include "platform/firebird/CheckedFolder.h"

#include "platform/firebird/LocalServerRefusal.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace orv {

namespace {

// As the system's own bound on the links in one path.
constexpr int LinkBound = 40;

bool trusted(uid_t owner)
{
    return owner == 0 || owner == ::geteuid();
}

// Drops empty names and "." but keeps "..", because its meaning depends on where the walk stands
// after links: "/a//./b/../c" gives a, b, .., c.
std::deque<QByteArray> entries(const QByteArray &path)
{
    std::deque<QByteArray> names;
    for (const QByteArray &name : path.split('/'))
        if (!name.isEmpty() && name != ".")
            names.push_back(name);
    return names;
}

// The folders opened so far, from / down, each with its path to name it.
class Walk
{
public:
    // A failed open leaves -1 here, which the first fstat in CheckedFolder::open reports.
    Walk() { m_steps.push_back({::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC), QStringLiteral("/")}); }
    ~Walk()
    {
        for (const Step &step : m_steps)
            ::close(step.fd);
    }
    Walk(const Walk &) = delete;
    Walk &operator=(const Walk &) = delete;

    void toRoot()
    {
        while (m_steps.size() > 1)
            up();
    }
    // The root step always stays, so ".." at / remains at /, as in the kernel, and fd() and path()
    // have a last step to read.
    void up()
    {
        if (m_steps.size() < 2)
            return;
        ::close(m_steps.back().fd);
        m_steps.pop_back();
    }
    // Takes over the descriptor, which is closed by up() or the destructor.
    void down(int fd, const QString &path) { m_steps.push_back({fd, path}); }
    int fd() const { return m_steps.back().fd; }
    QString path() const { return m_steps.back().path; }
    QString path(const QByteArray &name) const
    {
        const QString above = path();
        return (above.endsWith(u'/') ? above : above + u'/') + QFile::decodeName(name);
    }

private:
    struct Step {
        int fd;
        QString path;
    };
    std::vector<Step> m_steps;
};

int refuse(QString *why, const QString &text)
{
    *why = text;
    return -1;
}

// Why the entry met on the way may not stay, empty when it may: the last one (the folder
// itself) the user's and writable by nobody else; one above it the user's or the
// administrator's, writable by nobody else unless sticky.
QString unacceptable(const struct stat &info, const QString &path, bool last)
{
    const bool link = S_ISLNK(info.st_mode);
    // A link may belong to the administrator even as the last entry, since its target is then
    // checked in turn.
    if (!trusted(info.st_uid) || (last && !link && info.st_uid != ::geteuid())) {
        if (last)
            return LocalServerRefusal::anotherUsersFolder(path, info.st_uid);
        return LocalServerRefusal::text(LocalServerRefusal::FolderAboveOfAnotherUser,
                                        {path, LocalServerRefusal::userName(info.st_uid)});
    }
    // The mode of a link says nothing about who can change it, so its owner alone counts. For a
    // folder, 022 picks the write bits of group and others: 0755 passes, 0775 does not.
    if (link || (info.st_mode & 022) == 0)
        return {};
    if (last)
        return LocalServerRefusal::text(LocalServerRefusal::FolderWritableByOthers, {path});
    if (info.st_mode & S_ISVTX)
        return {};
    return LocalServerRefusal::text(LocalServerRefusal::FolderAboveWritableByOthers, {path});
}

} // namespace

int CheckedFolder::open(const QString &path, QString *why)
{
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path;
    std::deque<QByteArray> left = entries(QFile::encodeName(absolute));
    Walk walk;
    struct stat info {};
    if (::fstat(walk.fd(), &info) != 0)
        return refuse(why, LocalServerRefusal::unwritableFolder(walk.path(), errno));
    // The root is judged as a folder above; should the path end there, the check after the loop
    // applies the stricter rule.
    if (const QString refused = unacceptable(info, walk.path(), false); !refused.isEmpty())
        return refuse(why, refused);
    for (int links = 0; !left.empty();) {
        const QByteArray name = left.front();
        left.pop_front();
        // Goes back to the descriptor already held instead of opening "..", so the parent is the
        // one the walk came through.
        if (name == "..") {
            walk.up();
            continue;
        }
        const bool last = left.empty();
        // Opened once, never through a link: what is checked below is what was opened.
        int fd = ::openat(walk.fd(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            // EEXIST means that somebody made the entry in the meantime; it is opened below and
            // checked like one that was there before.
            if (::mkdirat(walk.fd(), name.constData(), last ? 0700 : 0755) != 0 && errno != EEXIST)
                return refuse(why, LocalServerRefusal::unwritableFolder(walk.path(), errno));
            fd = ::openat(walk.fd(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        }
        if (fd < 0)
            return refuse(why, LocalServerRefusal::unwritableFolder(walk.path(), errno));
        const QString here = walk.path(name);
        const bool known = ::fstat(fd, &info) == 0;
        const bool link = known && S_ISLNK(info.st_mode);
        const QString refused = !known                             ? LocalServerRefusal::unwritableFolder(here, errno)
                                : !S_ISDIR(info.st_mode) && !link ? LocalServerRefusal::notAFolder(here, info.st_uid)
                                                                  : unacceptable(info, here, last);
        if (!refused.isEmpty() || link) {
            // The user's or the administrator's link is read on its own descriptor, and walked in turn.
            char target[4096];
            const ssize_t length = refused.isEmpty() ? ::readlinkat(fd, "", target, sizeof target) : 0;
            // Kept because close() may change errno before the failure is reported.
            const int error = errno;
            ::close(fd);
            if (!refused.isEmpty())
                return refuse(why, refused);
            // A completely filled buffer may hold a cut-off target, so it is refused. The count
            // covers the whole walk, and the 41st link fails.
            if (length <= 0 || size_t(length) == sizeof target || ++links > LinkBound)
                return refuse(why, LocalServerRefusal::unwritableFolder(here, length < 0 ? error : ELOOP));
            const QByteArray to(target, int(length));
            const std::deque<QByteArray> followed = entries(to);
            // With c still to visit, a link to "x/y" leaves x, y, c. The walk has not gone down,
            // so a relative target starts from the folder that holds the link.
            left.insert(left.begin(), followed.begin(), followed.end());
            if (to.startsWith('/'))
                walk.toRoot();
            continue;
        }
        walk.down(fd, here);
    }
    // The folder itself, also where the path ended in "..".
    if (::fstat(walk.fd(), &info) != 0)
        return refuse(why, LocalServerRefusal::unwritableFolder(walk.path(), errno));
    // A path such as "/tmp/x/.." ends in a folder that passed as one above because it is sticky,
    // but may not serve as the folder itself.
    if (const QString refused = unacceptable(info, walk.path(), true); !refused.isEmpty())
        return refuse(why, refused);
    // An O_PATH descriptor cannot be used to list or sync a folder, so the same one is opened
    // again through ".". The walk closes its own descriptors on return; this one belongs to the
    // caller.
    const int folder = ::openat(walk.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return refuse(why, LocalServerRefusal::unwritableFolder(walk.path(), errno));
    return folder;
}

} // namespace orv
