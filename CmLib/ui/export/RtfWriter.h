#pragma once

#include <QtCore/QByteArray>

class QTextDocument;

namespace orv {

// A document as a rich-text file (RTF 1): its paragraphs with the font family, size, bold,
// italic, underline and text colour of every run. The text is Windows-1252; a character that
// code page lacks is written as its Unicode number (with "?" for readers that know none), in
// a group of its own.
// Lines end CR LF.
QByteArray toRtf(const QTextDocument &document);

} // namespace orv
