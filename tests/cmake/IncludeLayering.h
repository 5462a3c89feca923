#pragma once

#include "tests/cmake/BuildTargets.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace orv::test {

// The layering the project's include folder (the repository's top) does not hold by itself:
// a target's files, and the headers of its own folders they include, include headers of its
// own folders or of a target it reaches (BuildTargets::reached), each by its path from the
// top; and a header that another target includes includes only what its target passes on to
// its users.
class IncludeLayering
{
public:
    IncludeLayering(const QString &top, const BuildTargets &targets);

    // One line per fault, naming the file and its include.
    QStringList faults() const;

private:
    struct Include
    {
        QString text;   // as written
        QString path;   // the project's file it names from the top; empty for any other
        bool besideIt;  // names a project file by the including file's own folder
    };

    // Calls visit(file, include) for each include of the files, and of the headers of the
    // target's own folders they include, that names no header of those folders.
    using Visit = std::function<void(const QString &file, const Include &include)>;
    void walk(const QString &target, QStringList files, QSet<QString> &walked, const Visit &visit) const;

    const QList<Include> &includes(const QString &file) const;
    void checkTarget(const QString &target, QStringList &faults) const;
    void checkPassedOn(const QString &owner, const QString &header, const QString &user,
                       const QString &userFile, QStringList &faults) const;

    QString m_top;
    const BuildTargets &m_targets;
    mutable QHash<QString, QList<Include>> m_includes;
    mutable QHash<QString, QSet<QString>> m_checkedForUsers;   // by owner: headers checked
};

} // namespace orv::test
