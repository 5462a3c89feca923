/*
 * Covers the RC5 block cipher on its own and the class above it that encrypts and hashes texts.
 * The cipher is compared with published vectors in both directions. The text class is used by
 * choosing a form, setting a plain or an encrypted text and reading the other one back. The form
 * decides how bytes become text, for cipher text and for digests alike: upper-case hex, lower-case
 * hex, base32 or base64.
 */
#include "CmLib/core/framework/OrvCrypt.h"
#include "CmLib/core/framework/Rc5.h"
#include "platform/rtl/Exception.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

orv::Rc5::Block block(const char *hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    // The copy below has no length check, so the hex must not yield more bytes than a block holds.
    // Fewer would leave zeros at the end.
    orv::Rc5::Block b{};
    std::copy(bytes.begin(), bytes.end(), b.begin());
    return b;
}

} // namespace

TEST(Rc5, MatchesThePublishedVectorsOfRc5_32_12_16)
{
    // The chained examples of Rivest's description of RC5: each ciphertext is the next plaintext.
    struct Case { const char *key; const char *plain; const char *cipher; };
    const Case cases[] = {
        {"00000000000000000000000000000000", "0000000000000000", "21a5dbee154b8f6d"},
        {"915f4619be41b2516355a50110a9ce91", "21a5dbee154b8f6d", "f7c013ac5b2b8952"},
        {"783348e75aeb0f2fd7b169bb8dc16787", "f7c013ac5b2b8952", "2f42b3b70369fc92"},
        {"dc49db1375a5584f6485b413b5f12baf", "2f42b3b70369fc92", "65c178b284d197cc"},
        {"5269f149d41ba0152497574d7f153125", "65c178b284d197cc", "eb44e415da319824"},
    };
    for (const Case &c : cases) {
        const orv::Rc5 rc5(QByteArray::fromHex(c.key));
        EXPECT_EQ(rc5.encrypt(block(c.plain)), block(c.cipher)) << c.key;
        EXPECT_EQ(rc5.decrypt(block(c.cipher)), block(c.plain)) << c.key;
    }
}

TEST(OrvCrypt, EveryTextComesBackInEveryTextForm)
{
    // Lengths 7, 8 and 9 lie around the cipher's 8-byte block. The last text has characters that
    // Windows-1252 lacks, and it must survive as well.
    const QString texts[] = {
        QString(), QStringLiteral("a"), QStringLiteral("1234567"), QStringLiteral("12345678"),
        QStringLiteral("123456789"), QStringLiteral("masterkey"), QStringLiteral("Senha com acentuação: ÇÃÕ €"),
        QString(100, u'x'), QStringLiteral("ĳ — not in Windows-1252"),
    };
    // Form 9 is none of the four forms, yet a text must still come back when both sides use it.
    for (quint8 form : {0, 1, 2, 3, 9}) {
        for (const QString &text : texts) {
            auto crypt = orv::create<TOrvCrypt>(nullptr);
            crypt->SetTextForm(form);
            crypt->SetPlainText(text);
            const QString encrypted = crypt->GetEncryptedText();
            if (text.isEmpty())
                EXPECT_TRUE(encrypted.isEmpty());
            else
                EXPECT_NE(encrypted, text);

            // A second object does the decryption, so the result cannot come from a plain text the
            // first one remembers.
            auto other = orv::create<TOrvCrypt>(nullptr);
            other->SetTextForm(form);
            other->SetEncryptedText(encrypted);
            EXPECT_EQ(other->GetPlainText(), text) << int(form) << " " << text.toStdString();
        }
    }
}

TEST(OrvCrypt, TextFormsLookAsTheirNamesSay)
{
    auto crypt = orv::create<TOrvCrypt>(nullptr);
    crypt->SetPlainText(QStringLiteral("masterkey"));                   // 9 bytes
    const QString upper = crypt->GetEncryptedText();
    // Two hex digits for each of 9 bytes: the cipher text is as long as the plain text and is not
    // filled up to a whole block.
    EXPECT_EQ(upper.size(), 18);
    EXPECT_EQ(upper, upper.toUpper());
    crypt->SetTextForm(1);
    // The text is set again after each change of form, so that it is encrypted with the new form
    // in force.
    crypt->SetPlainText(QStringLiteral("masterkey"));
    EXPECT_EQ(crypt->GetEncryptedText(), upper.toLower());              // same bytes, lower case
    crypt->SetTextForm(3);
    crypt->SetPlainText(QStringLiteral("masterkey"));
    EXPECT_EQ(QByteArray::fromBase64(crypt->GetEncryptedText().toLatin1()), QByteArray::fromHex(upper.toLatin1()));
    crypt->SetTextForm(2);
    crypt->SetPlainText(QStringLiteral("masterkey"));
    // 72 bits at 5 bits a character need 15 characters, which padding brings to 16.
    EXPECT_EQ(crypt->GetEncryptedText().size(), 16);                     // base32 of 9 bytes, padded
}

TEST(OrvCrypt, TextsThatDoNotDecryptGiveTheInvalidMarkWithoutError)
{
    auto crypt = orv::create<TOrvCrypt>(nullptr);
    crypt->SetPlainText(QStringLiteral("segredo"));
    const QString good = crypt->GetEncryptedText();

    const struct { quint8 form; QString text; } cases[] = {
        {0, QStringLiteral("not hex at all")},
        {0, good.left(good.size() - 1)},       // odd length
        {3, QStringLiteral("***")},
        {2, QStringLiteral("18")},              // outside the base32 alphabet
    };
    for (const auto &c : cases) {
        auto reader = orv::create<TOrvCrypt>(nullptr);
        reader->SetTextForm(c.form);
        reader->SetEncryptedText(c.text);
        EXPECT_EQ(reader->GetPlainText(), QStringLiteral("<#invalid encrypted string#>")) << c.text.toStdString();
        // The rejected text stays available unchanged, so a caller can still keep or store it.
        EXPECT_EQ(reader->GetEncryptedText(), c.text);
    }

    auto otherKey = orv::create<TOrvCrypt>(nullptr);
    otherKey->SetKey(QByteArrayLiteral("another key"));
    otherKey->SetEncryptedText(good);
    // A wrong key is not necessarily noticed, so the test asks only that the original text does
    // not appear.
    EXPECT_NE(otherKey->GetPlainText(), QStringLiteral("segredo"));
}

TEST(OrvCrypt, KeysLongerThan256BytesAreRefused)
{
    auto crypt = orv::create<TOrvCrypt>(nullptr);
    crypt->SetKey(QByteArray(256, 'k'));
    crypt->SetPlainText(QStringLiteral("x"));
    // The limit of 256 is inclusive. SetKey() accepts the longer key without complaint, and the
    // exception comes when a text is to be encrypted with it.
    crypt->SetKey(QByteArray(257, 'k'));
    try {
        crypt->SetPlainText(QStringLiteral("x"));
        // Reached only if no exception was raised, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE();
    } catch (const orv::Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Keymaterial is too large for use (Security Issue)"));
    }
}

TEST(OrvCrypt, DigestsOfTextsAndFilesInTheTextForm)
{
    auto crypt = orv::create<TOrvCrypt>(nullptr);
    EXPECT_EQ(crypt->HashText(QStringLiteral("abc")), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    crypt->SetTextForm(1);
    EXPECT_EQ(crypt->HashText(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("data.bin")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("message digest");
    // Closing flushes the buffered bytes to disk, so HashFile() reads the complete content.
    file.close();
    // The lower-case form chosen above still applies to file digests. A file that cannot be read
    // raises an exception.
    EXPECT_EQ(crypt->HashFile(file.fileName()), QStringLiteral("f96b697d7cb7938d525a2f31aaf161d0"));
    EXPECT_THROW(crypt->HashFile(dir.filePath(QStringLiteral("missing.bin"))), orv::Exception);
}
