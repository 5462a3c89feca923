// The data modules expect an application object (owner of module instances, timers).
#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

namespace {

class ApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { m_app = new QCoreApplication(m_argc, m_argv); }
    void TearDown() override { delete m_app; }

private:
    int m_argc = 1;
    char m_name[12] = "test_cmdata";
    char *m_argv[2] = {m_name, nullptr};
    QCoreApplication *m_app = nullptr;
};

[[maybe_unused]] ::testing::Environment *const application =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace
