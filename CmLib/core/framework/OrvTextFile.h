#pragma once

#include "CmLib/core/framework/IOrvTextFile.h"

#include <QtCore/QByteArray>

#include <memory>
#include <optional>

class IOrvStrings;

// Loads a text file into a string list. The byte-order mark chooses the encoding (UTF-16
// little- or big-endian, UTF-8; no mark: Windows-1252); when the text read that way does not
// fit the list, each encoding is tried on the whole file in turn.
class TOrvTextFile : public IOrvTextFile
{
public:
    enum Encoding { Utf16LE, Utf16BE, Utf8, Ansi };

    explicit TOrvTextFile(std::shared_ptr<IOrvStrings> strings);

    QString GetText() const override;
    void SetText(const QString &text) override;
    // Fails with EOrvException: the file cannot be read, or "File encoding unknown".
    // An empty file, or one with nothing but a byte-order mark, gives an empty list.
    void LoadFromFile(const QString &fileName) override;

    // The encoding the byte-order mark at the start of bytes names.
    static Encoding detect(const QByteArray &bytes);
    // Decodes bytes from offset on; nothing when they are not valid in that encoding.
    static std::optional<QString> decode(const QByteArray &bytes, qsizetype offset, Encoding encoding);

private:
    bool tryLoad(const QByteArray &bytes, qsizetype offset, Encoding encoding, bool exact);

    std::shared_ptr<IOrvStrings> m_strings;
};
