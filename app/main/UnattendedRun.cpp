#include "UnattendedRun.h"

#include "MessagePresenter.h"

#include <memory>

bool UnattendedRun::TakeConsoleSwitch(QStringList &arguments)
{
    if (arguments.removeAll(QString::fromUtf16(ConsoleSwitch)) == 0)
        return false;
    orv::MessagePresenter::install(std::make_shared<orv::ConsoleMessagePresenter>());
    return true;
}
