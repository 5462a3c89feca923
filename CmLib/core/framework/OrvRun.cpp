#include "CmLib/core/framework/OrvRun.h"

#include "CmLib/core/framework/OrvMessage.h"
#include "CmLib/core/framework/ProgramLog.h"
#include "platform/process/RunAndWait.h"
#include "platform/process/ShellOpener.h"

std::uint32_t OrvRunAndWait(const QString &commandLine, std::uint16_t)
{
    return orv::runAndWait(commandLine);
}

void OrvOpenURL(const QString &address)
{
    // The test is for "http" anywhere, with its case, as the callers rely on.
    const QString url = address.contains(u"http") ? address : u"http://" + address;
    orv::openUrl(url, [url](const orv::ToolFailure &failure) {
        if (!failure.said.isEmpty())
            orv::writeProgramLog(QStringLiteral("Endereço %1 não aberto: %2").arg(url, failure.said));
        OrvMessage(QStringLiteral("Não foi possível abrir o endereço\n%1\n%2").arg(url, failure.reason), TOrvDlgType::dtError,
                   {TOrvDlgButton::dbOK}, TOrvDlgButton::dbOK);
    });
}
