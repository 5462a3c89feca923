#include "CmLib/core/framework/OrvConfigItem.h"

#include "CmLib/core/framework/OrvCrypt.h"

// Each call uses a cipher of its own with the default key and text form. It is not made a
// child of the item: a child would stay until the item goes, one more for every call.

QString TOrvConfigItem::EncryptText(const QString &plain)
{
    auto crypt = orv::create<TOrvCrypt>(nullptr);
    crypt->SetPlainText(plain);
    return crypt->GetEncryptedText();
}

QString TOrvConfigItem::DecryptText(const QString &encrypted, bool &ok)
{
    auto crypt = orv::create<TOrvCrypt>(nullptr);
    crypt->SetEncryptedText(encrypted);
    const QString plain = crypt->GetPlainText();
    ok = plain != TOrvCrypt::InvalidText;
    return plain;
}
