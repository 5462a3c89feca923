#pragma once

#include <QtCore/QString>
#include <QtGui/QFont>

namespace orv::ui {

// Fonts as the window layouts name them. The Windows faces ("MS Sans Serif", "Small Fonts",
// ...) are replaced here, in one table, by installed faces of the same kind; the layouts give
// sizes as pixel heights at 96 dpi, which the fonts keep as the points they are there.

// Installs the substitutes once per process (Fontconfig alone would take DejaVu Sans).
void installFontSubstitutes();

// A layout's font: its face, its height (negative: character height in pixels, the layouts'
// form; positive: cell height) and its style.
QFont vclFont(const QString &name, int height, bool bold = false, bool italic = false, bool underline = false);

// "MS Sans Serif" at height −11: the font of every window unless its layout says otherwise.
QFont defaultFont();

// The height a point size gives at 96 dpi (size 8 gives −11).
int heightOfPointSize(int size);

} // namespace orv::ui
