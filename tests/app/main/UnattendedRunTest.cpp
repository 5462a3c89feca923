#include "DisplayCheck.h"
#include "MessagePresenter.h"
#include "UnattendedRun.h"

#include <gtest/gtest.h>

namespace {

TEST(UnattendedRun, TheConsoleSwitchPutsMessageBoxesOnTheErrorOutput)
{
    const auto old = orv::MessagePresenter::current();
    QStringList arguments{"Zaza", "--console", "B64ENCODEDUSER"};
    EXPECT_TRUE(UnattendedRun::TakeConsoleSwitch(arguments));
    EXPECT_EQ(arguments, (QStringList{"Zaza", "B64ENCODEDUSER"}));
    EXPECT_TRUE(std::dynamic_pointer_cast<orv::ConsoleMessagePresenter>(orv::MessagePresenter::current()));
    orv::MessagePresenter::install(old);

    QStringList plain{"Zaza"};
    EXPECT_FALSE(UnattendedRun::TakeConsoleSwitch(plain));
    EXPECT_EQ(orv::MessagePresenter::current(), old);
}

TEST(DisplayCheck, LooksForTheDisplayOfThePlatformQtWillUse)
{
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
        EXPECT_EQ(DisplayCheck::HasDisplay(), c.found) << c.platform << "|" << c.display << "|" << c.wayland;
    }
    qputenv("QT_QPA_PLATFORM", platform);
    qputenv("DISPLAY", display);
    qputenv("WAYLAND_DISPLAY", wayland);
    EXPECT_TRUE(DisplayCheck::NoDisplayMessage().contains("xvfb-run"));
}

} // namespace
