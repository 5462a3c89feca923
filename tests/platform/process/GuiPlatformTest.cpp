/*
 * Checks what orv::hasDisplay() answers for combinations of QT_QPA_PLATFORM, DISPLAY and
 * WAYLAND_DISPLAY, one table row at a time, and puts the saved values back at the end.
 */
#include "platform/process/GuiPlatform.h"

#include <QtCore/QByteArray>

#include <gtest/gtest.h>

TEST(GuiPlatform, LooksForTheDisplayOfThePlatformQtWillUse)
{
    // Read before the loop, which overwrites all three for the whole process.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM"), display = qgetenv("DISPLAY"),
                     wayland = qgetenv("WAYLAND_DISPLAY");
    struct Case { const char *platform; const char *display; const char *wayland; bool found; };
    const Case cases[] = {
        {"offscreen", "", "", true},
        {"", "", "", false},
        {"xcb", "", "", false},
        {"", ":987", "", false},            // no X server behind it
        {"", "tela.example:0", "", true},   // a remote one is taken on trust
        {"", "", "wayland-0", true},
        {"wayland", "", "", false},
    };
    for (const Case &c : cases) {
        qputenv("QT_QPA_PLATFORM", c.platform);
        qputenv("DISPLAY", c.display);
        qputenv("WAYLAND_DISPLAY", c.wayland);
        // EXPECT rather than ASSERT, so a failing row still lets the test reach the lines that
        // restore the environment.
        EXPECT_EQ(orv::hasDisplay(), c.found) << c.platform << "|" << c.display << "|" << c.wayland;
    }
    qputenv("QT_QPA_PLATFORM", platform);
    qputenv("DISPLAY", display);
    qputenv("WAYLAND_DISPLAY", wayland);
}
