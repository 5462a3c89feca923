/*
 * Reads a JSON description of build targets and answers which targets own a file's folder and
 * which ones a target reaches through its links. fromFile hands the bytes to fromJson, which
 * passes each entry to addTarget; that fills the maps the queries read. A name that was not added
 * gives empty results, as value() then returns a default.
 */
#include "tests/cmake/BuildTargets.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <stdexcept>

namespace orv::test {

namespace {

// A missing or non-array value gives an empty list, so a target may leave out any of its lists.
QStringList texts(const QJsonValue &array)
{
    QStringList list;
    for (const QJsonValue &value : array.toArray())
        list << value.toString();
    return list;
}

// For "a/b.cpp" this is "a"; a file without a slash belongs to the empty folder.
QString folderOf(const QString &file)
{
    const qsizetype slash = file.lastIndexOf(u'/');
    return slash < 0 ? QString() : file.left(slash);
}

} // namespace

BuildTargets BuildTargets::fromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Only malformed JSON throws; valid JSON without a "targets" array gives no targets.
    if (document.isNull())
        throw std::runtime_error("the targets' description is no JSON: " + error.errorString().toStdString());
    BuildTargets targets;
    for (const QJsonValue &value : document.object().value(u"targets").toArray()) {
        const QJsonObject target = value.toObject();
        targets.addTarget(target.value(u"name").toString(), texts(target.value(u"sources")),
                          texts(target.value(u"links")), texts(target.value(u"passes")));
    }
    return targets;
}

BuildTargets BuildTargets::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    return fromJson(file.readAll());
}

void BuildTargets::addTarget(const QString &name, const QStringList &sources, const QStringList &links,
                             const QStringList &passes)
{
    Target target{sources, {}, links, passes};
    for (const QString &source : sources) {
        const QString folder = folderOf(source);
        // Several sources often share a folder; the check enters the target once among that
        // folder's owners.
        if (!target.folders.contains(folder)) {
            target.folders.insert(folder);
            m_folderOwners[folder] << name;
        }
    }
    m_names << name;
    m_targets.insert(name, target);
}

QStringList BuildTargets::sources(const QString &target) const
{
    return m_targets.value(target).sources;
}

bool BuildTargets::owns(const QString &target, const QString &file) const
{
    // The folder must match exactly: owning "a" does not cover "a/b".
    return m_targets.value(target).folders.contains(folderOf(file));
}

QStringList BuildTargets::owners(const QString &file) const
{
    return m_folderOwners.value(folderOf(file));
}

QSet<QString> BuildTargets::reached(const QString &target) const
{
    QSet<QString> reached;
    // Only direct links count, plus what they pass on: if A links B, and B links C but passes D, A
    // reaches B and D.
    for (const QString &linked : m_targets.value(target).links) {
        reached.insert(linked);
        passOn(linked, reached);
    }
    return reached;
}

QSet<QString> BuildTargets::passedOn(const QString &target) const
{
    QSet<QString> passed;
    passOn(target, passed);
    return passed;
}

void BuildTargets::passOn(const QString &target, QSet<QString> &into) const
{
    for (const QString &passed : m_targets.value(target).passes) {
        // The set also marks what was visited, which ends the recursion when targets pass each
        // other on.
        if (into.contains(passed))
            continue;
        into.insert(passed);
        passOn(passed, into);
    }
}

} // namespace orv::test
