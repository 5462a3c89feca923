/*
 * Passes the request on to the shell's launcher and returns its answer unchanged.
 */
#include "app/update/RunElevated.h"

#include "platform/process/ShellOpener.h"

bool RunElevated(const QString &program, const QString &parameters)
{
    return orv::shellExecute(QStringLiteral("runas"), program, parameters);
}
