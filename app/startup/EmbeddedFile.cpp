/*
 * Finds files embedded in the program under one changeable root and writes them to disk.
 * ResourcePath builds the path that IsCarried and Save take, and also registers the embedded
 * resources. An absent resource is an ordinary false, while a failed read or write is an
 * exception.
 */
#include "app/startup/EmbeddedFile.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/FileSaver.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

// The files the build embeds (app/CMakeLists.txt); outside any namespace, as Qt wants it.
static void initEmbeddedResources()
{
    Q_INIT_RESOURCE(zaza_embedded);
}

namespace {

QString &resourceRoot()
{
    static QString root = QStringLiteral(":/");
    return root;
}

[[noreturn]] void failWriting(const QString &fileName, const QString &reason)
{
    throw orv::Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(fileName), reason));
}

} // namespace

QString EmbeddedFile::ResourceRoot()
{
    return resourceRoot();
}

void EmbeddedFile::SetResourceRoot(const QString &root)
{
    // ResourcePath joins by plain concatenation, so the root has to end in a slash: "/tmp/files"
    // is kept as "/tmp/files/".
    resourceRoot() = root.endsWith(u'/') ? root : root + u'/';
}

QString EmbeddedFile::ResourcePath(const QString &type, const QString &name)
{
    // The static runs the registration once, at the first call, before a path under ":/" is handed
    // out.
    static const bool initialized = (initEmbeddedResources(), true);
    Q_UNUSED(initialized);
    return resourceRoot() + type + u'/' + name;
}

bool EmbeddedFile::IsCarried(const QString &resourcePath)
{
    return QFileInfo(resourcePath).isFile();
}

bool EmbeddedFile::Save(const QString &resourcePath, const QString &fileName, bool executable)
{
    QFile resource(resourcePath);
    if (!resource.exists())
        return false;
    if (!resource.open(QIODevice::ReadOnly))
        failWriting(fileName, resource.errorString());
    const QFile::Permissions readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions runnable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    // A file in use (the updater, the conduit) is replaced, not rewritten.
    orv::FileSaver file(fileName);
    file.setPermissions(executable ? readable | runnable : readable);
    // Stops at the first step that fails; without the commit the target keeps its old content.
    if (!file.open() || file.write(resource.readAll()) < 0 || !file.commit())
        failWriting(fileName, file.errorString());
    return true;
}
