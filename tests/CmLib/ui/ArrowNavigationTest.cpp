/*
 * Feeds arrowTarget a table of field positions and checks which candidate an Up or Down key should
 * reach, as an index into the list or −1.
 */
#include "CmLib/ui/forms/ArrowNavigation.h"

#include <gtest/gtest.h>

using orv::ui::arrowTarget;

namespace {

struct Layout
{
    const char *name;
    QPoint active;
    QList<QPoint> candidates;   // in tab order
    bool down;
    int expected;               // index, −1: no move
};

} // namespace

// Rows of fields as the windows place them; the window is 400 pixels high.
TEST(ArrowNavigationTest, TheNearestRowBeyondTwentyPixelsAndInItTheNearestLeftEdge)
{
    // In the ragged case the nearest row starts at y = 40, and 58 lies within 20 of it, so both
    // fields count as one row. The left edges then decide: 300 is 290 away from x = 10, while 15
    // is 5 away, which gives index 1.
    const Layout layouts[] = {
        {"next row down, same column", {10, 10}, {{10, 40}, {200, 40}, {10, 70}}, true, 0},
        {"next row down, nearer column", {190, 10}, {{10, 40}, {200, 40}}, true, 1},
        {"a field 15 lower is skipped", {10, 10}, {{100, 25}, {10, 60}, {200, 62}}, true, 1},
        {"exactly 20 lower is skipped too", {10, 10}, {{10, 30}, {10, 51}}, true, 1},
        {"a row may be ragged within 20", {10, 10}, {{300, 40}, {15, 58}}, true, 1},
        {"up takes the row above", {10, 100}, {{10, 10}, {10, 60}, {10, 140}}, false, 1},
        {"nothing below", {10, 100}, {{10, 10}, {10, 90}}, true, -1},
        {"equal distance: earlier in tab order", {100, 10}, {{150, 40}, {50, 40}}, true, 0},
        {"beyond the window's height counts as no row", {10, 10}, {{10, 500}}, true, -1},
    };
    for (const Layout &l : layouts)
        EXPECT_EQ(arrowTarget(l.active, l.candidates, l.down, 400), l.expected) << l.name;
}
