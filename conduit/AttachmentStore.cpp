/*
 * Reads a file and inserts it as one attachment row, reporting failures in the returned structure
 * instead of throwing them from the database step.
 */
#include "conduit/AttachmentStore.h"
#include "conduit/SyncDatabase.h"

#include "CmLib/core/framework/MD5.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace orv::voda {

TInfoAnexo storeAttachment(SyncDatabase &database, const QString &path, int id)
{
    TInfoAnexo info;
    const QFileInfo file(path);
    if (!file.exists()) {
        info.error = QStringLiteral("Arquivo %1 não encontrado").arg(path);
        return info;
    }
    info.extension = file.suffix();
    // The name runs up to the first occurrence of the extension, less the point before it.
    const qsizetype at = file.fileName().indexOf(info.extension);
    // For "report.pdf" the extension is found at 7, and the first 6 characters give "report". A
    // name without extension is kept whole.
    info.name = info.extension.isEmpty() ? file.fileName() : file.fileName().left(std::max<qsizetype>(at - 1, 0));
    // Name, extension and size are filled in before the insert, so they can be set on a failure
    // too; the id tells whether a row was stored.
    info.size = file.size();
    try {
        QFile content(path);
        if (!content.open(QIODevice::ReadOnly)) {
            info.error = QStringLiteral("Arquivo %1 não pôde ser lido: %2").arg(path, content.errorString());
            return info;
        }
        // The hash covers the id followed by the name, not the content: id 12 and "report" hash
        // "12report".
        const QString md5 = MD5Print(MD5String(QString::number(id) + info.name)).toLower();
        database.execute(QStringLiteral("insert into ANEXO_PROTODIGI (ID, IDMD5, FILENAME, EXTENSION, FILESIZE, CONTENT) "
                                        "values (:ID, :IDMD5, :FILENAME, :EXTENSION, :FILESIZE, :CONTENT)"),
                         {{"ID", id}, {"IDMD5", md5}, {"FILENAME", info.name}, {"EXTENSION", info.extension},
                          {"FILESIZE", info.size}, {"CONTENT", content.readAll()}});
        // Set once the insert has returned, as a nonzero id means success to the caller.
        info.id = id;
    } catch (const std::exception &e) {
        info.id = 0;
        info.error = QString::fromUtf8(e.what());
    } catch (...) {
        info.id = 0;
        info.error = QStringLiteral("Erro desconhecido ao gravar o anexo");
    }
    return info;
}

} // namespace orv::voda
