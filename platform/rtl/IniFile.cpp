/*
 * Reads and edits an INI file as a list of its lines, so that a change touches only the lines
 * concerned, and comments, blank lines, order and line ends stay as they were. Each read or write
 * loads the file into a new Profile, works on it and, for a change, saves the whole list; the
 * lines are not kept between calls. Section and key names match without regard to case, and the
 * first match wins. The text is taken as Windows-1252 unless the file starts with the UTF-8 mark.
 */
#include "platform/rtl/IniFile.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SaveFile.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QFile>
#include <QtCore/QList>

namespace orv {

namespace {

const QByteArray CrLf("\r\n");
const QByteArray Utf8Bom("\xef\xbb\xbf");

// One line of the file as it stands on disk, and what it means.
struct Line
{
    enum class Kind { Other, Section, Key };

    QByteArray content;     // without the line end
    QByteArray end;         // "\r\n", "\n" or nothing on a last line
    Kind kind = Kind::Other;
    QString name;           // section or key name, trimmed
    QString value;          // key value, trimmed

    // A line whose first visible character is [ is a header even if it holds an =, and without a ]
    // the rest of the line is the name. Other lines split at the first =, so "a=b=c" is key a with
    // value "b=c"; a line with neither stays Other and is only carried along.
    static Line parse(QByteArray content, QByteArray end, bool utf8)
    {
        Line line;
        line.content = std::move(content);
        line.end = std::move(end);
        const QString text = utf8 ? QString::fromUtf8(line.content) : fromWindows1252(line.content);
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(u'[')) {
            line.kind = Kind::Section;
            const qsizetype close = trimmed.indexOf(u']');
            line.name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
        } else if (const qsizetype eq = text.indexOf(u'='); eq >= 0) {
            line.kind = Kind::Key;
            line.name = text.left(eq).trimmed();
            line.value = text.mid(eq + 1).trimmed();
        }
        return line;
    }
};

bool same(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

class Profile
{
public:
    explicit Profile(const QString &fileName)
    {
        QFile file(fileName);
        // A file that cannot be opened leaves the list empty, so reads give their defaults.
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray data = file.readAll();
        m_utf8 = data.startsWith(Utf8Bom);
        qsizetype start = m_utf8 ? Utf8Bom.size() : 0;
        while (start < data.size()) {
            const qsizetype lf = data.indexOf('\n', start);
            if (lf < 0) {
                m_lines << Line::parse(data.mid(start), {}, m_utf8);
                break;
            }
            // lf > start keeps the test inside this line. The carriage return goes into the line
            // end, so it is neither part of the text nor lost on saving.
            const bool cr = lf > start && data.at(lf - 1) == '\r';
            m_lines << Line::parse(data.mid(start, lf - start - (cr ? 1 : 0)), cr ? CrLf : QByteArray("\n"), m_utf8);
            start = lf + 1;
        }
    }

    // Index of the first header of the section, or -1.
    qsizetype findSection(QStringView section) const
    {
        for (qsizetype i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].kind == Line::Kind::Section && same(m_lines[i].name, section))
                return i;
        return -1;
    }

    // One past the last line of the section that starts at header.
    qsizetype sectionEnd(qsizetype header) const
    {
        qsizetype i = header + 1;
        while (i < m_lines.size() && m_lines[i].kind != Line::Kind::Section)
            ++i;
        return i;
    }

    qsizetype findKey(QStringView section, QStringView key) const
    {
        const qsizetype header = findSection(section);
        if (header < 0)
            return -1;
        for (qsizetype i = header + 1, end = sectionEnd(header); i < end; ++i)
            if (m_lines[i].kind == Line::Kind::Key && same(m_lines[i].name, key))
                return i;
        return -1;
    }

    const Line &at(qsizetype i) const { return m_lines.at(i); }
    const QList<Line> &lines() const { return m_lines; }

    void setKey(QStringView section, QStringView key, const QString &value)
    {
        const qsizetype existing = findKey(section, key);
        const QString keyText = (existing >= 0 ? m_lines[existing].name : key.toString()) + u'=' + value;
        const QString headerText = u'[' + section.toString() + u']';
        // Must come before the encode calls, which follow m_utf8. The conversion changes neither
        // the number nor the order of the lines, so existing stays valid.
        if (!m_utf8 && (!fitsWindows1252(keyText) || !fitsWindows1252(headerText)))
            becomeUtf8();
        if (existing >= 0) {
            // The key keeps its spelling and the line its end; the rest of the line is ours.
            m_lines[existing] = Line::parse(encode(keyText), m_lines[existing].end, m_utf8);
            return;
        }
        const Line keyLine = Line::parse(encode(keyText), CrLf, m_utf8);
        const qsizetype header = findSection(section);
        // A new section goes to the end of the file; if the last line had no line end, the header
        // would be joined to it.
        if (header < 0) {
            terminateLast(m_lines.size());
            m_lines << Line::parse(encode(headerText), CrLf, m_utf8) << keyLine;
            return;
        }
        // With [A], x=1, a blank line and [B] at 0 to 3, after goes from 3 to 2, so the key lands
        // right below x=1. Stopping at header + 1 keeps the key below its own header.
        qsizetype after = sectionEnd(header);
        while (after > header + 1 && m_lines[after - 1].content.trimmed().isEmpty())
            --after;                      // blank lines stay between the sections
        terminateLast(after);
        m_lines.insert(after, keyLine);
    }

    void remove(qsizetype from, qsizetype to)
    {
        m_lines.remove(from, to - from);
    }

    bool save(const QString &fileName, QString *error) const
    {
        // Unchanged lines are written back byte for byte, unless the file has just become UTF-8.
        QByteArray data = m_utf8 ? Utf8Bom : QByteArray();
        for (const Line &line : m_lines)
            data += line.content + line.end;
        return saveFile(fileName, data, error);
    }

private:
    // A character that Windows-1252 lacks does not survive the way there and back, so the texts
    // differ.
    static bool fitsWindows1252(const QString &text) { return fromWindows1252(toWindows1252(text)) == text; }

    QByteArray encode(const QString &text) const { return m_utf8 ? text.toUtf8() : toWindows1252(text); }

    // A text Windows-1252 cannot hold turns the whole file into UTF-8, marked so that it is
    // read back as such; every line keeps its text.
    void becomeUtf8()
    {
        // Only for a file still in Windows-1252; UTF-8 content would be decoded wrongly here. name
        // and value hold decoded text and need no change.
        for (Line &line : m_lines)
            line.content = fromWindows1252(line.content).toUtf8();
        m_utf8 = true;
    }

    // A line inserted at `at` needs the line before it to end.
    void terminateLast(qsizetype at)
    {
        if (at > 0 && m_lines[at - 1].end.isEmpty())
            m_lines[at - 1].end = CrLf;
    }

    QList<Line> m_lines;
    bool m_utf8 = false;
};

QString unquoted(const QString &value)
{
    // Only one outer pair of equal quotes comes off; the size test keeps a lone quote, which is
    // its own front and back.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// The value as it is written: a value that reading would trim or unquote goes between
// quotes, which reading takes off again.
QString stored(const QString &value)
{
    // The value 'a' is stored as "'a'" and reads back as 'a', while it's needs no quotes.
    if (value.trimmed() != value || unquoted(value) != value)
        return u'"' + value + u'"';
    return value;
}

} // namespace

IniFile::IniFile(const QString &fileName)
    : m_fileName(fileName)
{
}

QString IniFile::readString(QStringView section, QStringView key, const QString &defaultValue) const
{
    const Profile profile(m_fileName);
    const qsizetype i = profile.findKey(section, key);
    // A key that is present with an empty value gives the empty text, not the default.
    return i < 0 ? defaultValue : unquoted(profile.at(i).value);
}

int IniFile::readInteger(QStringView section, QStringView key, int defaultValue) const
{
    // An absent key and an empty value both give the default.
    const QString text = readString(section, key, QString());
    return text.isEmpty() ? defaultValue : strToIntDef(text, defaultValue);
}

bool IniFile::readBool(QStringView section, QStringView key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::writeString(QStringView section, QStringView key, const QString &value)
{
    return writeStrings(section, {{key.toString(), value}});
}

bool IniFile::writeStrings(QStringView section, const QList<std::pair<QString, QString>> &values)
{
    // The values are checked before the file is loaded, so one bad value leaves the file
    // untouched. A line break would end the line early, and the rest would be read as a line of
    // its own.
    for (const auto &[key, value] : values)
        if (value.contains(u'\n') || value.contains(u'\r'))
            throw Exception(QStringLiteral("O valor da chave %1 da seção [%2] tem uma quebra de linha, que o arquivo %3 "
                                           "não pode guardar.")
                                .arg(key, section.toString(), m_fileName));
    // One load and one save serve all pairs; a key given twice ends with the later value.
    Profile profile(m_fileName);
    for (const auto &[key, value] : values)
        profile.setKey(section, key, stored(value));
    return profile.save(m_fileName, &m_error);
}

bool IniFile::writeInteger(QStringView section, QStringView key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(QStringView section, QStringView key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::deleteKey(QStringView section, QStringView key)
{
    Profile profile(m_fileName);
    const qsizetype i = profile.findKey(section, key);
    if (i < 0)
        return true;                      // nothing to delete is no failure
    profile.remove(i, i + 1);
    return profile.save(m_fileName, &m_error);
}

bool IniFile::eraseSection(QStringView section)
{
    Profile profile(m_fileName);
    const qsizetype header = profile.findSection(section);
    if (header < 0)
        return true;
    // The range runs to the next header, so comments and blank lines below the section go with it.
    profile.remove(header, profile.sectionEnd(header));
    return profile.save(m_fileName, &m_error);
}

QStringList IniFile::sections() const
{
    const Profile profile(m_fileName);
    QStringList names;
    // Repeated sections are listed once, in the spelling of the first.
    for (const Line &line : profile.lines())
        if (line.kind == Line::Kind::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names << line.name;
    return names;
}

QStringList IniFile::keys(QStringView section) const
{
    const Profile profile(m_fileName);
    QStringList names;
    const qsizetype header = profile.findSection(section);
    if (header < 0)
        return names;
    for (qsizetype i = header + 1, end = profile.sectionEnd(header); i < end; ++i) {
        const Line &line = profile.at(i);
        // A commented line such as ";x=1" is parsed as a key named ";x" and has to be left out
        // here.
        if (line.kind == Line::Kind::Key && !line.name.startsWith(u';') && !names.contains(line.name, Qt::CaseInsensitive))
            names << line.name;
    }
    return names;
}

bool IniFile::sectionExists(QStringView section) const
{
    return Profile(m_fileName).findSection(section) >= 0;
}

bool IniFile::valueExists(QStringView section, QStringView key) const
{
    // True also for a key with an empty value.
    return Profile(m_fileName).findKey(section, key) >= 0;
}

} // namespace orv
