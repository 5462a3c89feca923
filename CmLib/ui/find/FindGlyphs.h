#pragma once

#include <QtGui/QPixmap>

namespace orv::ui {

// The pictures of the find dialogs: the glyphs of their buttons and the two images of the
// result line.
enum class FindGlyph { Ok, Close, Register, Filter, EndOfRecords, NotFound };

QPixmap findGlyph(FindGlyph glyph);

} // namespace orv::ui
