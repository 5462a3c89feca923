/*
 * Turns configuration texts into encrypted text and back, and makes MD5 digests, all written in
 * the current text form. Setting either the plain or the encrypted text works out the other at
 * once from the key and text form of that moment. Key and text form must therefore be set first;
 * changing them later leaves the stored pair as it was.
 */
#include "CmLib/core/framework/OrvCrypt.h"

#include "CmLib/core/framework/Rc5.h"
#include "CmLib/core/framework/TextForm.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QStringDecoder>

namespace {

constexpr qsizetype MaxKeySize = 256;

orv::Rc5 cipherFor(const QByteArray &key)
{
    // 256 bytes are still accepted. SetEncryptedText tests the same limit itself, so there a
    // longer key gives InvalidText instead of this exception.
    if (key.size() > MaxKeySize)
        throw orv::Exception(QStringLiteral("Keymaterial is too large for use (Security Issue)"));
    return orv::Rc5(key);
}

// Past the end of the data the block stays zero; callers with a short last block cut the result
// back to the real length.
orv::Rc5::Block blockAt(const QByteArray &bytes, qsizetype at)
{
    orv::Rc5::Block b{};
    for (int i = 0; i < 8 && at + i < bytes.size(); ++i)
        b[i] = static_cast<std::uint8_t>(bytes[at + i]);
    return b;
}

orv::Rc5::Block xored(orv::Rc5::Block a, const orv::Rc5::Block &b)
{
    for (int i = 0; i < 8; ++i)
        a[i] ^= b[i];
    return a;
}

void append(QByteArray &out, const orv::Rc5::Block &b, qsizetype count = 8)
{
    out.append(reinterpret_cast<const char *>(b.data()), count);
}

// Both directions derive the vector from the key alone, so it is not stored with the data, and
// equal texts under one key give equal results.
orv::Rc5::Block initialVector(const orv::Rc5 &cipher)
{
    orv::Rc5::Block filler;
    filler.fill(0xFF);
    return cipher.encrypt(filler);
}

// The output is as long as the input. With 20 bytes, two whole blocks are chained and the last 4
// bytes, at offset 16, are XORed with the first 4 bytes of the encrypted second cipher block. An
// empty text gives empty output, and a text under 8 bytes uses the encrypted initial vector as its
// mask.
QByteArray encryptBytes(const orv::Rc5 &cipher, const QByteArray &plain)
{
    QByteArray out;
    orv::Rc5::Block previous = initialVector(cipher);
    qsizetype at = 0;
    for (; at + 8 <= plain.size(); at += 8) {
        previous = cipher.encrypt(xored(blockAt(plain, at), previous));
        append(out, previous);
    }
    if (at < plain.size())
        append(out, xored(blockAt(plain, at), cipher.encrypt(previous)), plain.size() - at);
    return out;
}

QByteArray decryptBytes(const orv::Rc5 &cipher, const QByteArray &encrypted)
{
    QByteArray out;
    orv::Rc5::Block previous = initialVector(cipher);
    qsizetype at = 0;
    for (; at + 8 <= encrypted.size(); at += 8) {
        // The cipher block, not the plain one, is carried on, because encryption chained on its
        // own output.
        const orv::Rc5::Block block = blockAt(encrypted, at);
        append(out, xored(cipher.decrypt(block), previous));
        previous = block;
    }
    // The mask for the short rest is made with encrypt here too: XOR with the same mask undoes
    // itself.
    if (at < encrypted.size())
        append(out, xored(blockAt(encrypted, at), cipher.encrypt(previous)), encrypted.size() - at);
    return out;
}

} // namespace

const QString TOrvCrypt::InvalidText = QStringLiteral("<#invalid encrypted string#>");

// Any fixed value serves; values encrypted under it can only be read with it.
const QByteArray TOrvCrypt::DefaultKey = QByteArray::fromHex("4f72765a617a61d1c7e0185b3a9e62f4");

TOrvCrypt::TOrvCrypt()
    : m_key(DefaultKey)
{
}

// Hashes the Windows-1252 bytes, whereas encryption takes UTF-8, so the two see different bytes
// for a text such as "é".
QString TOrvCrypt::HashText(const QString &text)
{
    return orv::encodeTextForm(QCryptographicHash::hash(orv::toWindows1252(text), QCryptographicHash::Md5), m_textForm);
}

QString TOrvCrypt::HashFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw orv::Exception(u"Cannot open file \"" + fileName + u"\". " + file.errorString());
    // The file is fed to the hash as a device, so it need not fit in memory as a whole.
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&file);
    return orv::encodeTextForm(hash.result(), m_textForm);
}

void TOrvCrypt::SetPlainText(const QString &text)
{
    m_plainText = text;
    const orv::Rc5 cipher = cipherFor(m_key);
    m_encryptedText = orv::encodeTextForm(encryptBytes(cipher, text.toUtf8()), m_textForm);
}

void TOrvCrypt::SetEncryptedText(const QString &text)
{
    m_encryptedText = text;
    // Set beforehand, so each early return and a failed decoding leave the marker as the plain
    // text.
    m_plainText = InvalidText;
    const auto bytes = orv::decodeTextForm(text, m_textForm);
    if (!bytes || m_key.size() > MaxKeySize)
        return;
    const QByteArray plain = decryptBytes(orv::Rc5(m_key), *bytes);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoding happens in the conversion to QString; hasError tells nothing useful before it.
    const QString decoded = utf8.decode(plain);
    if (!utf8.hasError())
        m_plainText = decoded;
}
