/*
 * Computes MD5 digests with Qt's hash object, held in a context between calls. The usual order is
 * Init, any number of Updates, then Final; MD5Buffer runs it for one block.
 */
#include "CmLib/core/framework/MD5.h"

#include "platform/rtl/Windows1252.h"

void MD5Init(TMD5Context &context)
{
    // Replaces a digest in progress, whose bytes so far are dropped.
    context.hash.emplace(QCryptographicHash::Md5);
}

void MD5Update(TMD5Context &context, const void *bytes, std::uint32_t length)
{
    if (!context.hash)
        MD5Init(context);
    context.hash->addData(QByteArrayView(static_cast<const char *>(bytes), qsizetype(length)));
}

void MD5Final(TMD5Context &context, TMD5Digest &digest)
{
    // Without earlier data the result is the digest of empty input.
    if (!context.hash)
        MD5Init(context);
    const QByteArray result = context.hash->result();
    std::copy(result.begin(), result.end(), digest.begin());
    // The next MD5Update on this context starts a new digest.
    context.hash.reset();
}

TMD5Digest MD5Buffer(const void *bytes, std::uint32_t length)
{
    TMD5Context context;
    TMD5Digest digest;
    MD5Init(context);
    MD5Update(context, bytes, length);
    MD5Final(context, digest);
    return digest;
}

TMD5Digest MD5String(const QString &text)
{
    const QByteArray bytes = orv::toWindows1252(text);
    return MD5Buffer(bytes.constData(), std::uint32_t(bytes.size()));
}

QString MD5Print(const TMD5Digest &digest)
{
    // Each byte gives two digits, so 0x0A prints as "0A".
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest.data()), 16).toHex()).toUpper();
}
