#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <utility>

namespace orv {

// An INI file read and written the way the Windows private-profile functions do it:
// sections and keys matched without regard to case (the first occurrence wins), values
// trimmed and stripped of one pair of surrounding quotes, every line the call does not touch
// kept byte for byte, a new key appended after the last line of its section, a new section
// appended at the end, Windows-1252 text and CR LF line ends for what is written.
// Every call reads the file afresh and every change writes it at once (atomically); a file
// that cannot be written makes the change answer false. A missing file reads as empty.
//
// No value changes on its way through the file: a value that reading would trim or unquote
// is written between quotes; a text Windows-1252 cannot hold turns the file into UTF-8 with
// a byte-order mark (read back as UTF-8); a value with a line break, which would end up as
// a line of its own, is refused with an orv::Exception.
class IniFile
{
public:
    explicit IniFile(const QString &fileName);

    const QString &fileName() const { return m_fileName; }

    QString readString(QStringView section, QStringView key, const QString &defaultValue) const;
    // Decimal text, or hexadecimal after "0x", "0X" or "$"; anything else gives the default.
    int readInteger(QStringView section, QStringView key, int defaultValue) const;
    // An integer read as above; any value other than 0 is true.
    bool readBool(QStringView section, QStringView key, bool defaultValue) const;

    bool writeString(QStringView section, QStringView key, const QString &value);
    // Several keys of a section in one write: all of them or none.
    bool writeStrings(QStringView section, const QList<std::pair<QString, QString>> &values);
    bool writeInteger(QStringView section, QStringView key, int value);
    bool writeBool(QStringView section, QStringView key, bool value);   // "1" or "0"

    bool deleteKey(QStringView section, QStringView key);
    bool eraseSection(QStringView section);   // its header and every line up to the next one

    QStringList sections() const;
    QStringList keys(QStringView section) const;
    bool sectionExists(QStringView section) const;
    bool valueExists(QStringView section, QStringView key) const;

    // Why the last change that answered false could not be written.
    const QString &errorString() const { return m_error; }

private:
    QString m_fileName;
    QString m_error;
};

} // namespace orv
