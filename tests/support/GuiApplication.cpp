// Painting text needs a GUI application object (fonts); offscreen, as ctest sets it.
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

namespace {

class GuiApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = new QGuiApplication(m_argc, m_argv);
    }
    void TearDown() override { delete m_app; }

private:
    int m_argc = 1;
    char m_name[5] = "test";
    char *m_argv[2] = {m_name, nullptr};
    QGuiApplication *m_app = nullptr;
};

[[maybe_unused]] ::testing::Environment *const application =
    ::testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);

} // namespace
