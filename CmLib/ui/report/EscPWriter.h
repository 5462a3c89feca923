#pragma once

#include <QtCore/QByteArray>

namespace orv::report {

struct TextDocument;

// The bytes a matrix printer gets for a text report (ESC/P): the report's start codes, each
// page's lines (CR LF, trailing blanks dropped, print attributes switched where they change)
// and its page end, then the finish codes. Text goes as Windows-1252.
QByteArray escPBytes(const TextDocument &document);

// A line's text as printer bytes: Windows-1252, with the typographic characters that ISO
// Latin 1 lacks (0x80 to 0x9F, control codes to the printer) written as plain ones.
QByteArray escPText(QStringView text);

} // namespace orv::report
