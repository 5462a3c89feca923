// The window library's application object drawn on an X server of the program's own
// (XvfbDisplay), for the tests of what a user sees and does through a display: exposes,
// input from another program. Without Xvfb the application is offscreen and
// orv::test::displayUnavailable() says why (the tests skip).
#include "CmLib/ui/common/Application.h"
#include "tests/support/DisplayApplication.h"
#include "tests/support/WindowLibraryModals.h"
#include "tests/support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <memory>

namespace orv::test {

namespace {

std::unique_ptr<XvfbDisplay> display;

class DisplayEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        display = std::make_unique<XvfbDisplay>();
        if (display->unavailableReason().isEmpty()) {
            qputenv("DISPLAY", display->name().toLocal8Bit());
            qputenv("QT_QPA_PLATFORM", "xcb");
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        m_app = std::make_unique<orv::ui::Application>(m_argc, m_argv);
        watchWindowLibraryModals();
    }
    void TearDown() override
    {
        m_app.reset();
        display.reset();
    }

private:
    int m_argc = 1;
    char m_name[5] = "test";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<orv::ui::Application> m_app;
};

[[maybe_unused]] ::testing::Environment *const environment = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

} // namespace

QString displayUnavailable()
{
    return display ? display->unavailableReason() : QStringLiteral("no display started");
}

} // namespace orv::test
