// No test opens anything on the user's desktop: the guard's xdg-open (tests/support/desktop-guard)
// goes first on the PATH of every test program, and so of every program a test starts. It opens
// nothing and notes who asked; the run's DesktopGuard.NoTestOpenedAnything fails on a note. A
// test that plays the desktop puts an xdg-open of its own before it.
#include <cstdlib>
#include <string>

namespace {

[[maybe_unused]] const bool guarded = [] {
    const char *path = std::getenv("PATH");
    const std::string guardedPath = std::string(ORV_DESKTOP_GUARD) + (path && *path ? std::string(":") + path : "");
    return ::setenv("PATH", guardedPath.c_str(), 1) == 0;
}();

} // namespace
