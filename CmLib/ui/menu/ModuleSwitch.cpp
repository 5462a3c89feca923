/*
 * Brings a module's running program forward or starts it, trying the cheaper way first. The checks
 * run in order: table row, program file, running copy, new process.
 */
#include "CmLib/ui/menu/ModuleSwitch.h"

#include "CmLib/core/framework/OrvUserParam.h"
#include "CmLib/core/framework/OrvVars.h"
#include "CmLib/ui/menu/ModuleChannel.h"
#include "CmLib/ui/menu/SiblingPrograms.h"

#include <QtCore/QProcess>

namespace orv::ui {

ModuleSwitchResult switchToModule(int moduleId, const QString &programFolder, const QString &userName)
{
    if (!TOrvModuleTable::HasRow(moduleId))
        return ModuleSwitchResult::Missing;
    // The file is looked for before the running copy, so a module whose file is gone gives Missing
    // even while its program still runs.
    const QString program = siblingProgramFile(OrvModules[moduleId], programFolder);
    if (program.isEmpty())
        return ModuleSwitchResult::Missing;
    if (ModuleChannel::BringForward(moduleId))
        return ModuleSwitchResult::BroughtForward;
    // The arguments as a list: a folder with blanks needs no quoting.
    if (!QProcess::startDetached(program, {OrvEncodeUserParam(userName)}))
        return ModuleSwitchResult::NotStarted;
    return ModuleSwitchResult::Started;
}

} // namespace orv::ui
