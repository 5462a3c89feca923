/*
 * Fills a temporary folder with one file per resource, named type/name, and makes EmbeddedFile
 * read from there until the object is destroyed. The constructor copies first and switches the
 * root last, because the copies are looked up under the old root.
 */
#include "tests/app/startup/CarriedFiles.h"

#include "app/startup/DeployedFiles.h"
#include "app/startup/EmbeddedFile.h"
#include "tests/app/common/StampedPrograms.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <stdexcept>

CarriedFiles::CarriedFiles()
    : m_oldRoot(EmbeddedFile::ResourceRoot())
{
    for (const DeployedFile &file : deployedFiles) {
        const QString resource = QString::fromUtf16(file.resourceType) + u'/' + QString::fromUtf16(file.resourceName);
        // Resolved against the root still in force, which is why the switch waits until the end.
        const QString carried = EmbeddedFile::ResourcePath(QString::fromUtf16(file.resourceType),
                                                            QString::fromUtf16(file.resourceName));
        if (EmbeddedFile::IsCarried(carried))
            carry(resource, carried);
    }
    if (!QFileInfo::exists(path(QStringLiteral("DLLFILE/ORVPALMDLL"))))
        carry(QStringLiteral("DLLFILE/ORVPALMDLL"), testConduit());
    if (!QFileInfo::exists(path(QStringLiteral("EXEFILE/AUTOEXE"))))
        carry(QStringLiteral("EXEFILE/AUTOEXE"), stampedProgram(QStringLiteral("1.0.0.9")));
    EmbeddedFile::SetResourceRoot(m_dir.path());
}

CarriedFiles::~CarriedFiles()
{
    EmbeddedFile::SetResourceRoot(m_oldRoot);
}

QString CarriedFiles::path(const QString &resource) const
{
    return m_dir.filePath(resource);
}

void CarriedFiles::carry(const QString &resource, const QString &file) const
{
    const QString target = path(resource);
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QFile::copy does not overwrite, so replacing a file means removing the old one first.
    QFile::remove(target);
    if (!QFile::copy(file, target))
        throw std::runtime_error("cannot carry " + file.toStdString());
}

QString CarriedFiles::testConduit()
{
    return QStringLiteral(ORV_TEST_BIN_DIR "/libconduit_tst1.so");
}
