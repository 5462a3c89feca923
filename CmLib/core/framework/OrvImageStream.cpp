/*
 * Re-encodes a picture held in memory as BMP, choosing the decoder by the extension. The extension
 * must include its dot and may be in either case. The result is built in a separate array and
 * assigned last, so a failure on the way cannot leave the caller with half a picture.
 */
#include "CmLib/core/framework/OrvImageStream.h"

#include "CmLib/core/framework/OrvException.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtGui/QImage>

void OrvImageStreamToBitmap(QByteArray &stream, const QString &extension)
{
    const QString ext = extension.toUpper();
    const char *format = nullptr;
    if (ext == u".JPG" || ext == u".JPEG")
        format = "JPG";
    else if (ext == u".PNG")
        format = "PNG";
    else if (ext == u".GIF")
        format = "GIF";
    else
        return;
    QImage picture;
    if (!picture.loadFromData(stream, format))
        OrvRaise(QStringLiteral("Imagem inválida ou danificada (%1)").arg(extension));
    // The buffer writes into this array, which must outlive it.
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP"))
        OrvRaise(QStringLiteral("Não foi possível converter a imagem (%1)").arg(extension));
    // The only change to the caller's bytes, reached after both decoding and encoding have
    // succeeded.
    stream = bitmap;
}
