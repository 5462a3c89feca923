/*
 * Converts GUIDs between QUuid and the framework's text form. Parsing first normalises the text,
 * then checks its shape strictly and only then lets Qt convert it. The null GUID stands for empty
 * input.
 */
#include "CmLib/core/framework/OrvGUID.h"

#include "CmLib/core/framework/OrvException.h"

namespace {

// Exactly "{8-4-4-4-12}" with hexadecimal digits, as the platform's GUID parser demands.
bool isGuidText(const QString &text)
{
    // The length test comes first, so front and back are never asked of an empty text.
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}')
        return false;
    for (qsizetype i = 1; i < 37; ++i) {
        const QChar c = text.at(i);
        // Counted with the opening brace at 0: eight digits fill 1 to 8, so the dashes fall on 9,
        // 14, 19 and 24.
        if (i == 9 || i == 14 || i == 19 || i == 24) {
            if (c != u'-')
                return false;
        } else if (!QStringLiteral("0123456789abcdefABCDEF").contains(c)) {
            return false;
        }
    }
    return true;
}

} // namespace

void OrvNullGUID(QUuid &guid)
{
    guid = QUuid();
}

QString OrvGUIDToString(const QUuid &guid, bool removeBraces, bool removeDashes)
{
    // Qt writes the digits in lower case, hence the conversion.
    QString text = guid.toString(QUuid::WithBraces).toUpper();
    // The braces go by position, so this step relies on the text still having both.
    if (removeBraces)
        text = text.mid(1, text.size() - 2);
    if (removeDashes)
        text.remove(u'-');
    return text;
}

bool OrvIsNullGUID(const QUuid &guid)
{
    return OrvGUIDToString(guid) == QStringLiteral("{00000000-0000-0000-0000-000000000000}");
}

void OrvStringToGUID(const QString &text, QUuid &guid)
{
    QString prepared = text.trimmed();
    if (prepared.isEmpty()) {
        OrvNullGUID(guid);
        return;
    }
    if (prepared.size() == 36)
        prepared = u'{' + prepared + u'}';
    else if (prepared.size() == 32)
        prepared.clear();
    // Qt's parser answers malformed text with a null GUID, which could not be told from a real
    // null one; the check before it makes the error visible. On a raise the caller's guid is
    // unchanged.
    if (!isGuidText(prepared))
        OrvRaise(u"Invalid GUID value passed to OrvStringToGUID: " + prepared + u"\r\nMessage: '" + prepared
                 + u"' is not a valid GUID value");
    guid = QUuid::fromString(prepared);
}
