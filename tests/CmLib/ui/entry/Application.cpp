// The widget tests run in one application object of the window library, offscreen.
#include "Application.h"

#include <gtest/gtest.h>

namespace {

class ApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { m_app = new orv::ui::Application(m_argc, m_argv); }
    void TearDown() override { delete m_app; }

private:
    int m_argc = 1;
    char m_name[16] = "test_cmui_entry";
    char *m_argv[2] = {m_name, nullptr};
    orv::ui::Application *m_app = nullptr;
};

[[maybe_unused]] ::testing::Environment *const application =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace
