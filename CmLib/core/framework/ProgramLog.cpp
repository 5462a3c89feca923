/*
 * Sends program notes to an installed function, or to the error output while none is installed.
 */
#include "CmLib/core/framework/ProgramLog.h"

#include <QtCore/QCoreApplication>

#include <cstdio>
#include <utility>

namespace orv {

namespace {

// A function-local static is built on first use, so logging works even during static
// initialization.
ProgramLog &installed()
{
    static ProgramLog log;
    return log;
}

} // namespace

ProgramLog installProgramLog(ProgramLog log)
{
    return std::exchange(installed(), std::move(log));
}

void writeProgramLog(const QString &text)
{
    if (installed()) {
        installed()(text);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(QCoreApplication::applicationName()), qUtf8Printable(text));
    std::fflush(stderr);
}

} // namespace orv
