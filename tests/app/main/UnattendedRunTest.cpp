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

} // namespace
