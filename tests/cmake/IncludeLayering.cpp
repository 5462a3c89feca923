/*
 * Reads the #include lines of each target's code files and reports those that step outside what
 * the target links or passes on. faults runs checkTarget per target; walk follows includes within
 * the target's own folders and hands every include that leaves them to a visitor. checkTarget's
 * visitor judges them against the target's reach, and for each header in reach calls
 * checkPassedOn, which walks that header again on behalf of its users. Both walks share the parsed
 * includes kept per file, and the headers already checked for users are kept per owner.
 */
#include "tests/cmake/IncludeLayering.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <algorithm>

namespace orv::test {

namespace {

// Sources such as .qrc or .ui files are left out, as they hold no C++ includes. The match is
// case-sensitive.
bool isCode(const QString &file)
{
    static const QStringList kSuffixes{u".h"_qs, u".hpp"_qs, u".c"_qs, u".cc"_qs, u".cpp"_qs};
    for (const QString &suffix : kSuffixes) {
        if (file.endsWith(suffix))
            return true;
    }
    return false;
}

QString ofTargets(const QStringList &owners)
{
    return owners.isEmpty() ? u"a file of no target"_qs : u"a header of "_qs + owners.join(u" or "_qs);
}

} // namespace

// Keeps only a reference to targets, so the caller's BuildTargets must outlive this object.
IncludeLayering::IncludeLayering(const QString &top, const BuildTargets &targets)
    : m_top(QDir::cleanPath(top))
    , m_targets(targets)
{
}

QStringList IncludeLayering::faults() const
{
    QStringList faults;
    // Without this a second call would skip the headers checked by the first and lose their
    // faults. The parsed includes stay, so a file changed between calls is not read again.
    m_checkedForUsers.clear();
    for (const QString &target : m_targets.names())
        checkTarget(target, faults);
    return faults;
}

void IncludeLayering::walk(const QString &target, QStringList files, QSet<QString> &walked, const Visit &visit) const
{
    // files is the work queue and grows inside the loop: a header appended below gets its turn
    // later. That is why the loop goes by index and asks for the size each time.
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString file = files.at(i);
        for (const Include &include : includes(file)) {
            if (include.path.isEmpty() || !m_targets.owns(target, include.path)) {
                visit(file, include);
            } else if (!walked.contains(include.path)) {
                // Marked when queued, not when read, so headers that include each other end the
                // walk and a header included twice is read once.
                walked.insert(include.path);
                files << include.path;
            }
        }
    }
}

void IncludeLayering::checkTarget(const QString &target, QStringList &faults) const
{
    const QSet<QString> reached = m_targets.reached(target);
    QStringList files;
    for (const QString &source : m_targets.sources(target)) {
        if (isCode(source))
            files << source;
    }
    // The sources count as walked from the start, so Button.h, both listed as a source and
    // included by Button.cpp, is not queued a second time.
    QSet<QString> walked(files.cbegin(), files.cend());
    walk(target, files, walked, [&](const QString &file, const Include &include) {
        // Must come before the test for an empty path: an include found beside its file has an
        // empty path too and would be dropped there.
        if (include.besideIt) {
            faults << file + u": #include \""_qs + include.text
                          + u"\" names a header by the file's own folder; name it from the repository's top"_qs;
            return;
        }
        if (include.path.isEmpty())
            return;
        const QStringList owners = m_targets.owners(include.path);
        bool inReach = false;
        // A folder can belong to several targets. One of them in reach is enough, but each one in
        // reach has its header checked.
        for (const QString &owner : owners) {
            if (reached.contains(owner)) {
                inReach = true;
                checkPassedOn(owner, include.path, target, file, faults);
            }
        }
        if (!inReach) {
            faults << file + u": #include \""_qs + include.text + u"\", "_qs + ofTargets(owners) + u", which "_qs
                          + target + u" does not link"_qs;
        }
    });
}

void IncludeLayering::checkPassedOn(const QString &owner, const QString &header, const QString &user,
                                    const QString &userFile, QStringList &faults) const
{
    // Serves as walk's set as well, so a header is checked once per owner, and the fault names the
    // first user that led to it.
    QSet<QString> &checked = m_checkedForUsers[owner];
    if (checked.contains(header))
        return;
    checked.insert(header);
    const QSet<QString> reached = m_targets.reached(owner);
    const QSet<QString> passed = m_targets.passedOn(owner);
    // The header, and the headers of its target's folders it includes, are compiled by the user.
    walk(owner, {header}, checked, [&](const QString &file, const Include &include) {
        if (include.path.isEmpty())
            return;
        const QStringList owners = m_targets.owners(include.path);
        const auto anyIn = [&owners](const QSet<QString> &targets) {
            return std::any_of(owners.cbegin(), owners.cend(), [&](const QString &o) { return targets.contains(o); });
        };
        // Out of the owner's own reach, the include is a fault of the owner's (checkTarget).
        if (anyIn(reached) && !anyIn(passed)) {
            faults << file + u": #include \""_qs + include.text + u"\", "_qs + ofTargets(owners) + u", which "_qs
                          + owner + u" does not pass on to its users (link it PUBLIC); "_qs + user
                          + u" includes "_qs + header + u" in "_qs + userFile;
        }
    });
}

const QList<IncludeLayering::Include> &IncludeLayering::includes(const QString &file) const
{
    const auto known = m_includes.constFind(file);
    if (known != m_includes.cend())
        return *known;
    static const QRegularExpression kInclude(uR"(^\s*#\s*include\s*[<"]([^>"]+)[>"])"_qs,
                                             QRegularExpression::MultilineOption);
    QList<Include> list;
    QFile source(m_top + u'/' + file);
    // A file that cannot be opened, such as one generated by the build, gets an empty list and so
    // no faults.
    if (source.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(source.readAll());
        const QString folder = QFileInfo(file).path();
        for (const QRegularExpressionMatch &match : kInclude.globalMatch(text)) {
            const QString written = match.captured(1);
            const QString fromTop = QDir::cleanPath(written);
            if (!fromTop.startsWith(u"../"_qs) && QFileInfo(m_top + u'/' + fromTop).isFile())
                list.append({written, fromTop, false});
            else
                list.append({written, QString(), QFileInfo(m_top + u'/' + folder + u'/' + written).isFile()});
        }
    }
    return *m_includes.insert(file, list);
}

} // namespace orv::test
