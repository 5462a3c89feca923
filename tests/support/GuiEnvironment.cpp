// For test programs whose code draws or shows windows without being the window library's
// own tests (the conduit stamps signatures, shows its dialogs): the program is a GUI
// application, as the HotSync Manager is, drawn offscreen without a display. Listed among a
// test program's sources (a static library would lose its unreferenced registration).

#include "GuiPlatform.h"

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
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] const auto *const kEnvironment = testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace
