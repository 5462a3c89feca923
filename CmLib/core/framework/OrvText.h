#pragma once

#include "CmLib/core/framework/EnumSet.h"

#include <QtCore/QString>

#include <cstdint>

enum class TReplaceFlag : std::uint8_t { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = orv::EnumSet<TReplaceFlag>;

// The text routines of the framework's utility unit.
QString OrvStringReplace(const QString &text, const QString &pattern, const QString &replacement, TReplaceFlags flags);
// remove: the text without the characters of the set; otherwise only those, in their order.
QString OrvFilterChars(const QString &set, const QString &text, bool remove);
// CR LF, then LF CR, then CR, then LF, each by the replacement (callers use "</br>").
QString OrvReplaceLineBreaks(const QString &text, const QString &replacement);
// Every tag (any case) by CR LF: the reverse of the previous one.
QString OrvReplaceWithCRLF(const QString &text, const QString &tag);
QString OrvOnlyDigits(const QString &text);
// The full path of the module that runs the code (the program, or the library it is linked into).
void OrvAppFileName(QString &fileName);
