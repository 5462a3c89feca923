#pragma once

#include <QtCore/QString>
#include <QtCore/QUuid>

// GUIDs as the framework writes them: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
void OrvNullGUID(QUuid &guid);
QString OrvGUIDToString(const QUuid &guid, bool removeBraces = false, bool removeDashes = false);
bool OrvIsNullGUID(const QUuid &guid);
// Trims the text; empty is the null GUID; 36 characters get their braces. A text that is no
// GUID raises EOrvException "Invalid GUID value passed to OrvStringToGUID: " + the prepared
// text + CR LF + "Message: " + the conversion's own message. A 32-digit text without dashes
// is cleared first and so always fails, as the callers have always seen it do.
void OrvStringToGUID(const QString &text, QUuid &guid);
