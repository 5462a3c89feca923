// The window library's application object (errors out of event handlers go to the installed
// handler), offscreen as ctest sets it, for the tests of windows that report their errors.
#include "CmLib/ui/common/Application.h"
#include "platform/process/GuiPlatform.h"
#include "tests/support/WindowLibraryModals.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class WindowLibraryEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        orv::useOffscreenWithoutDisplay();
        m_app = std::make_unique<orv::ui::Application>(m_argc, m_argv);
        orv::test::watchWindowLibraryModals();
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[5] = "test";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<orv::ui::Application> m_app;
};

[[maybe_unused]] ::testing::Environment *const application =
    ::testing::AddGlobalTestEnvironment(new WindowLibraryEnvironment);

} // namespace
