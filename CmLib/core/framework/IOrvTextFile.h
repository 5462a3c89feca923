#pragma once

#include <QtCore/QString>

// Loads a text file into a string list, whatever its byte-order mark.
class IOrvTextFile
{
public:
    virtual ~IOrvTextFile() = default;

    virtual QString GetText() const = 0;
    virtual void SetText(const QString &text) = 0;
    virtual void LoadFromFile(const QString &fileName) = 0;
};
