#include "CmLib/core/framework/OrvRun.h"

#include "CmLib/core/framework/OrvMessage.h"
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
    orv::openUrl(url, [url](const QString &reason) {
        OrvMessage(QStringLiteral("Não foi possível abrir o endereço\n%1\n%2").arg(url, reason), TOrvDlgType::dtError,
                   {TOrvDlgButton::dbOK}, TOrvDlgButton::dbOK);
    });
}
