// Every test program that uses the Firebird client shuts it down as the programs do, once
// its tests and their connections are gone, rather than leaving it to the library's own
// clean-up at exit (which races the engine's threads).
#include "platform/firebird/ClientShutdown.h"

#include <gtest/gtest.h>

namespace {

class FirebirdClientEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { orv::shutdownFirebirdClient(); }
};

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new FirebirdClientEnvironment);

} // namespace
