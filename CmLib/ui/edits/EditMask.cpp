/*
 * Turns a layout's edit mask into a Qt input mask and later turns the displayed text back into the
 * edit's value. translateEditMask splits off the two settings, then converts the pattern character
 * by character, noting for each displayed position whether it is a literal. maskedText relies on
 * those notes, so it must get the same EditMask that produced the display.
 */
#include "CmLib/ui/edits/EditMask.h"

namespace orv::ui {

namespace {

// What the layouts' mask characters are in Qt's input masks.
struct MaskChar
{
    char layout;
    char qt;
};

constexpr MaskChar InputChars[] = {
    {'L', 'A'}, {'l', 'a'}, {'A', 'N'}, {'a', 'n'}, {'C', 'X'}, {'c', 'x'}, {'0', '9'}, {'9', '0'}, {'#', '#'},
};

// Characters with a meaning in Qt's masks, escaped when the layout means them literally.
const QString QtMaskChars = QStringLiteral("AaNnXx90DdHhBb#><!\\[]{}");

// The mask text and its two trailing fields; a ";" after a backslash belongs to the mask.
QStringList splitFields(const QString &mask)
{
    QStringList fields{QString()};
    for (qsizetype i = 0; i < mask.size(); ++i) {
        // The backslash stays in the field together with its character, since translateEditMask
        // still has to see the escape.
        if (mask[i] == u'\\' && i + 1 < mask.size()) {
            fields.last() += mask.mid(i, 2);
            ++i;
        } else if (mask[i] == u';') {
            fields.append(QString());
        } else {
            fields.last() += mask[i];
        }
    }
    // Only the last two fields are settings; more separators belong to the mask.
    while (fields.size() > 3) {
        // For "a;b;1;_" the four pieces become "a;b", "1" and "_".
        fields[0] += u';' + fields[1];
        fields.removeAt(1);
    }
    return fields;
}

// An escape adds two characters to the Qt mask but takes one displayed position, hence a single
// flag.
void addLiteral(EditMask &result, QChar c)
{
    if (QtMaskChars.contains(c))
        result.inputMask += u'\\';
    result.inputMask += c;
    result.literal.append(true);
}

} // namespace

// "!99/99/9999;1;_" becomes "00/00/0000;_" with literals at positions 2 and 5 and saveLiterals
// true. A missing or empty setting keeps the default of EditMask.
EditMask translateEditMask(const QString &mask)
{
    EditMask result;
    if (mask.isEmpty())
        return result;
    const QStringList fields = splitFields(mask);
    const QString &pattern = fields[0];
    if (fields.size() > 1 && !fields[1].isEmpty())
        result.saveLiterals = fields[1] != QLatin1String("0");
    if (fields.size() > 2 && !fields[2].isEmpty())
        result.blank = fields[2][0];
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\' && i + 1 < pattern.size()) {
            addLiteral(result, pattern[++i]);
            continue;
        }
        // Must be tested before the single signs, or "<>" would be read as two case switches.
        if (c == u'<' && i + 1 < pattern.size() && pattern[i + 1] == u'>') {
            result.inputMask += u'!';
            ++i;
            continue;
        }
        // Case switches take no place in the displayed text, so no flag is appended.
        if (c == u'>' || c == u'<') {
            result.inputMask += c;
            continue;
        }
        if (c == u'!')
            continue;
        if (c == u'_') {
            addLiteral(result, u' ');
            continue;
        }
        const auto input = std::find_if(std::begin(InputChars), std::end(InputChars),
                                        [c](const MaskChar &m) { return c == QLatin1Char(m.layout); });
        if (input != std::end(InputChars)) {
            result.inputMask += QLatin1Char(input->qt);
            result.literal.append(false);
            continue;
        }
        addLiteral(result, c);
    }
    // A pattern without a single position, such as "!" alone, counts as no mask, and its settings
    // are dropped with it.
    if (result.literal.isEmpty())
        return EditMask{};
    result.inputMask += u';';
    result.inputMask += result.blank;
    return result;
}

QString maskedText(const EditMask &mask, const QString &displayed)
{
    if (mask.isEmpty())
        return displayed;
    QString withLiterals;
    QString entered;
    bool anything = false;
    for (qsizetype i = 0; i < displayed.size() && i < mask.literal.size(); ++i) {
        QChar c = displayed[i];
        if (mask.literal[i]) {
            withLiterals += c;
            continue;
        }
        // With blank "_" and literals at 2 and 5, "1_/__/____" answers "1 /  /    " when literals
        // are saved, otherwise "1" and seven spaces. A typed space does not count as input, so a
        // text of spaces and blanks alone answers empty.
        if (c == mask.blank)
            c = u' ';
        else if (c != u' ')
            anything = true;
        withLiterals += c;
        entered += c;
    }
    if (!anything)
        return QString();
    return mask.saveLiterals ? withLiterals : entered;
}

} // namespace orv::ui
