// Showing windows needs a widget application object (the conduit's tests show its dialogs,
// as the HotSync Manager hosting it would); offscreen without a display.

#include "platform/process/GuiPlatform.h"
#include "tests/support/ModalWatchdog.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

class GuiEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        orv::useOffscreenWithoutDisplay();
        static int argc = 1;
        static char name[] = "test";
        static char *argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        orv::test::watchModalWindows();
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] const auto *const kEnvironment = testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace
