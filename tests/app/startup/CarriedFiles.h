#pragma once

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

// The files the program carries, laid out as its resources in a folder the deployment reads
// instead (EmbeddedFile::SetResourceRoot): a copy of what the build carries, with stand-ins
// for what it does not carry yet (a test conduit for the conduit library, a stamped program
// for the updater). Put back on destruction.
class CarriedFiles
{
public:
    CarriedFiles();
    ~CarriedFiles();

    // Replaces one carried file.
    void carry(const QString &resource, const QString &file) const;
    QString path(const QString &resource) const;

    static QString testConduit();

private:
    QTemporaryDir m_dir;
    QString m_oldRoot;
};
