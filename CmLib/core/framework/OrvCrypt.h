#pragma once

#include "CmLib/core/framework/IOrvCrypt.h"
#include "CmLib/core/framework/OrvObject.h"

// Encrypts configuration values with RC5-32/12 under a fixed key of the framework, in a
// length-keeping chaining: whole blocks in CBC from an initial vector made by encrypting a
// block of 0xFF bytes, a short last block XORed with the encryption of the block before it.
// Texts are taken as UTF-8 bytes, so every text comes back unchanged. A text that does not
// decode in the current text form, or does not decrypt to valid text, gives InvalidText.
class TOrvCrypt : public TOrvObject, public virtual IOrvCrypt
{
public:
    static const QString InvalidText;    // "<#invalid encrypted string#>"
    static const QByteArray DefaultKey;

    TOrvCrypt();

    QString HashText(const QString &text) override;
    QString HashFile(const QString &fileName) override;
    QByteArray GetKey() const override { return m_key; }
    void SetKey(const QByteArray &key) override { m_key = key; }
    quint8 GetTextForm() const override { return m_textForm; }
    void SetTextForm(quint8 form) override { m_textForm = form; }
    QString GetEncryptedText() const override { return m_encryptedText; }
    void SetEncryptedText(const QString &text) override;
    QString GetPlainText() const override { return m_plainText; }
    void SetPlainText(const QString &text) override;

private:
    QByteArray m_key;
    quint8 m_textForm = 0;
    QString m_plainText;
    QString m_encryptedText;
};
