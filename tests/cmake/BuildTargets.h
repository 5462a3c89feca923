#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace orv::test {

// The project's targets as the configure describes them (cmake/OrvLayering.cmake): each
// target's source files by their path from the repository's top, the targets it links, and
// those it passes on to its users (its PUBLIC and INTERFACE links).
class BuildTargets
{
public:
    // Throws std::runtime_error when the description cannot be read.
    static BuildTargets fromJson(const QByteArray &json);
    static BuildTargets fromFile(const QString &path);

    void addTarget(const QString &name, const QStringList &sources, const QStringList &links,
                   const QStringList &passes);

    const QStringList &names() const { return m_names; }
    QStringList sources(const QString &target) const;

    // A file belongs to the targets with a source in its folder.
    bool owns(const QString &target, const QString &file) const;
    QStringList owners(const QString &file) const;

    // The targets whose headers a target's files may include: those it links, and what they
    // pass on, at any depth.
    QSet<QString> reached(const QString &target) const;
    // What a target's users reach through it: what it passes on, at any depth.
    QSet<QString> passedOn(const QString &target) const;

private:
    struct Target
    {
        QStringList sources;
        QSet<QString> folders;
        QStringList links;
        QStringList passes;
    };

    void passOn(const QString &target, QSet<QString> &into) const;

    QStringList m_names;
    QHash<QString, Target> m_targets;
    QHash<QString, QStringList> m_folderOwners;
};

} // namespace orv::test
