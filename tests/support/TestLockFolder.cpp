// The test programs of a build share one lock folder of their own, and so one local database
// server (LocalServer), apart from the user's programs: every program a test starts inherits
// it, whatever folder the environment named (a developer's own programs' folder and server
// stay theirs). The run's LocalServer.EndsOnceTheTestsAreDone waits for that server to end.
#include <cstdlib>

namespace {

[[maybe_unused]] const bool chosen = [] { return ::setenv("FIREBIRD_LOCK", ORV_TEST_LOCK_FOLDER, 1) == 0; }();

} // namespace
