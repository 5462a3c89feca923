// The program's code expects an application object (owner of module instances, the main
// thread's event loop); windows are made offscreen.
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

class ApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { m_app = new QApplication(m_argc, m_argv); }
    void TearDown() override { delete m_app; }

private:
    int m_argc = 1;
    char m_name[14] = "test_zaza_app";
    char *m_argv[2] = {m_name, nullptr};
    QApplication *m_app = nullptr;
};

[[maybe_unused]] ::testing::Environment *const application =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace
