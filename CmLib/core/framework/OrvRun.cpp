#include "CmLib/core/framework/OrvRun.h"

#include "platform/process/RunAndWait.h"
#include "platform/process/ShellOpener.h"

std::uint32_t OrvRunAndWait(const QString &commandLine, std::uint16_t)
{
    return orv::runAndWait(commandLine);
}

void OrvOpenURL(const QString &address)
{
    // The test is for "http" anywhere, with its case, as the callers rely on.
    orv::openUrl(address.contains(u"http") ? address : u"http://" + address);
}
