/*
 * Lays a value into an edit mask in two steps. splitMask cuts the mask text into its pattern, the
 * flag for stored literals and the blank character; formatMaskText then walks the pattern once,
 * with one index into the pattern and another into the value. The flag decides whether a literal
 * also moves the value's index, which keeps the two in step.
 */
#include "platform/rtl/MaskText.h"

namespace orv {

namespace {

constexpr QChar fieldSeparator = u';';
constexpr QChar defaultBlank = u'_';

bool isPlaceholder(QChar c)
{
    return QStringView(u"09#LlAaCc").contains(c);
}

enum class CaseShift { None, Upper, Lower };

struct MaskFields
{
    QString mask;
    bool literalsStored = true;
    QChar blank = defaultBlank;
};

// Starts from the whole text as mask with default settings, so a mask without separators needs no
// case of its own. "99/99;0; " gives "99/99", false and a space.
MaskFields splitMask(const QString &editMask)
{
    // The last two fields are cut from the end, so a ";" escaped in the mask stays in it.
    MaskFields fields;
    fields.mask = editMask;
    const qsizetype second = editMask.lastIndexOf(fieldSeparator);
    if (second < 0 || (second > 0 && editMask.at(second - 1) == u'\\'))
        return fields;
    const qsizetype first = editMask.lastIndexOf(fieldSeparator, second - 1);
    if (first >= 0 && !(first > 0 && editMask.at(first - 1) == u'\\')) {
        fields.mask = editMask.left(first);
        fields.literalsStored = editMask.mid(first + 1, second - first - 1) != u"0";
        if (second + 1 < editMask.size())
            fields.blank = editMask.at(second + 1);
    } else {
        // A single usable separator means the blank was left out: "99/99;0" gives "99/99", false
        // and "_".
        fields.mask = editMask.left(second);
        fields.literalsStored = editMask.mid(second + 1) != u"0";
    }
    return fields;
}

QChar shifted(QChar c, CaseShift shift)
{
    switch (shift) {
    case CaseShift::Upper: return c.toUpper();
    case CaseShift::Lower: return c.toLower();
    case CaseShift::None: break;
    }
    return c;
}

} // namespace

QString formatMaskText(const QString &editMask, const QString &value)
{
    const MaskFields fields = splitMask(editMask);
    const QString &mask = fields.mask;
    QString text;
    qsizetype next = 0;   // the value's character that the next position takes
    CaseShift shift = CaseShift::None;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == u'>' || c == u'<') {
            // "<>" has to be seen as a pair before "<" alone, and its ">" skipped, or it would
            // switch to upper case.
            const bool pair = c == u'<' && i + 1 < mask.size() && mask.at(i + 1) == u'>';
            shift = pair ? CaseShift::None : (c == u'>' ? CaseShift::Upper : CaseShift::Lower);
            i += pair ? 1 : 0;
            continue;
        }
        if (isPlaceholder(c)) {
            // Case shifting touches the value's characters only, not the blank or the literals.
            text += next < value.size() ? shifted(value.at(next), shift) : fields.blank;
            ++next;
            continue;
        }
        QChar literal = c;
        if (c == u'\\' && i + 1 < mask.size())
            literal = mask.at(++i);
        else if (c == u'_')
            literal = u' ';
        text += literal;
        // With "99/99", the value "12/25" must step over its "/" here; "1225" stored without
        // literals must not, and both give "12/25".
        if (fields.literalsStored)
            ++next;   // the stored value holds the literal at this position
    }
    return text;
}

} // namespace orv
