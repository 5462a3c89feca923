/*
 * Checks that the console switch is taken out of the argument list and changes the installed
 * message presenter, and that a command line without it leaves both alone.
 */
#include "CmLib/core/framework/MessagePresenter.h"
#include "app/main/UnattendedRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A command line as main receives it.
struct CommandLine
{
    explicit CommandLine(std::vector<std::string> words) : words(std::move(words))
    {
        // The parameter of the same name has been moved from, so the loop needs this-> to reach
        // the member.
        for (std::string &word : this->words)
            argv.push_back(word.data());
        argc = int(this->words.size());
        // The C++ standard has argv[argc] null; argc is taken before this push, so it doesn't
        // count the terminator.
        argv.push_back(nullptr);
    }
    std::vector<std::string> arguments() const { return {argv.begin(), argv.begin() + argc}; }

    std::vector<std::string> words;
    // Points into the strings of words, so changing that vector or copying the struct would leave
    // these pointers on the wrong text.
    std::vector<char *> argv;
    int argc = 0;
};

TEST(UnattendedRun, TheConsoleSwitchPutsMessageBoxesOnTheErrorOutput)
{
    const auto old = orv::MessagePresenter::current();
    CommandLine line({"Zaza", "--console", "VXSHUYLVRU"});
    EXPECT_TRUE(UnattendedRun::TakeConsoleSwitch(line.argc, line.argv.data()));
    EXPECT_EQ(line.arguments(), (std::vector<std::string>{"Zaza", "VXSHUYLVRU"}));
    EXPECT_EQ(line.argv[line.argc], nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<orv::ConsoleMessagePresenter>(orv::MessagePresenter::current()));
    // The presenter is shared by the whole process; putting the old one back also gives the second
    // half its starting point.
    orv::MessagePresenter::install(old);

    CommandLine plain({"Zaza", "VXSHUYLVRU"});
    EXPECT_FALSE(UnattendedRun::TakeConsoleSwitch(plain.argc, plain.argv.data()));
    EXPECT_EQ(plain.arguments(), (std::vector<std::string>{"Zaza", "VXSHUYLVRU"}));
    EXPECT_EQ(orv::MessagePresenter::current(), old);
}

} // namespace
