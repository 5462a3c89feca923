#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class QFile;
class QNetworkReply;

// One program the server offers and the updater is to install, with its download.
struct TProgramInfo
{
    QString ModuleName;   // "nome"
    QString Version;      // "versao": the version the new file must carry, a.b.c.d
    QString Executable;   // "executavel": a bare file name in the updater's folder
    QString Url;          // "url1": where its gzip-packed file is
    bool Downloaded = false;   // the whole gzip stream arrived with a success status
    int Progress = 0;          // percent
    qint64 TotalBytes = 0;     // announced when the download begins; 0 when unknown
    QString TempFileName;      // the ".udt" file in the updater's private temporary folder
    QPointer<QNetworkReply> Http;   // its transfer while it runs
    std::shared_ptr<QFile> Stream;  // open on TempFileName while downloading
};
