/*
 * Removes the console switch from argv in place: {Zaza, --console, abc} becomes {Zaza, abc} with
 * argc 2.
 */
#include "app/main/UnattendedRun.h"

#include "CmLib/core/framework/MessagePresenter.h"

#include <cstring>
#include <memory>

bool UnattendedRun::TakeConsoleSwitch(int &argc, char **argv)
{
    int kept = 0;
    for (int i = 0; i < argc; ++i)
        if (i == 0 || std::strcmp(argv[i], ConsoleSwitch) != 0)
            argv[kept++] = argv[i];
    const bool found = kept != argc;
    argc = kept;
    // Keeps the shortened argv null-terminated, as main received it.
    argv[argc] = nullptr;
    if (found)
        orv::MessagePresenter::install(std::make_shared<orv::ConsoleMessagePresenter>());
    return found;
}
