#pragma once

#include <QtCore/QStringList>

namespace orv::report {
struct ReportPage;
}

// What is wrong with a prepared page's geometry, measured in the fonts its texts print in (at
// the PDF's 1200 dpi): a text wider or taller than its box (a wrapped text: more lines than
// its box holds), and two texts, a text and a rule, or a code (a stretched picture) and a
// text that lie on one spot, or a rule that comes within 2 mm of a code. Only items whose box starts above the given height (millimetres from the
// page's top) are looked at, so that a band that overlays its rule on purpose can be left
// out. Empty when the page is sound.
QStringList PageCollisions(const orv::report::ReportPage &page, double above);
