#pragma once

#include "CmLib/core/framework/IOrvObject.h"

#include <QtCore/QByteArray>

// The encryption service of configuration values, with MD5 digests in the same text forms.
class IOrvCrypt : public virtual IOrvObject
{
public:
    virtual QString HashText(const QString &text) = 0;
    virtual QString HashFile(const QString &fileName) = 0;
    virtual QByteArray GetKey() const = 0;
    virtual void SetKey(const QByteArray &key) = 0;
    virtual quint8 GetTextForm() const = 0;
    virtual void SetTextForm(quint8 form) = 0;
    virtual QString GetEncryptedText() const = 0;
    virtual void SetEncryptedText(const QString &text) = 0;
    virtual QString GetPlainText() const = 0;
    virtual void SetPlainText(const QString &text) = 0;
};
