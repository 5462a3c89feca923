#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

namespace orv::test {

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// A private stand-in Zaza Desktop (ZAZA_DESKTOP_HOME in a temporary folder, for this
// process and the programs it runs) and a way to run the build's programs in it.
class ZazaSandbox
{
public:
    ZazaSandbox();

    QString home() const;
    QString work() const;                 // a scratch folder, also the programs' current one
    static QString programFolder();

    void addUser(const QString &name) const;
    ProgramRun run(const QString &program, const QStringList &arguments,
                   const QStringList &extraEnvironment = {}) const;

private:
    QTemporaryDir m_dir;
};

} // namespace orv::test
