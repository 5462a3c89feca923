#include "DisplayCheck.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace {

// ":0", ":1.0", "unix:2" name a local X server with its socket in /tmp/.X11-unix; other
// names (host:0) are taken on trust.
bool xDisplayReachable(const QString &display)
{
    if (display.isEmpty())
        return false;
    static const QRegularExpression local(QStringLiteral("^(?:unix)?:(\\d+)(?:\\.\\d+)?$"));
    const QRegularExpressionMatch match = local.match(display);
    if (!match.hasMatch())
        return true;
    return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + match.captured(1));
}

} // namespace

bool DisplayCheck::HasDisplay()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM").section(u':', 0, 0).section(u';', 0, 0);
    if (platform.isEmpty() || platform == u"xcb")
        return xDisplayReachable(qEnvironmentVariable("DISPLAY"))
               || (platform.isEmpty() && !qEnvironmentVariable("WAYLAND_DISPLAY").isEmpty());
    if (platform.startsWith(u"wayland"))
        return !qEnvironmentVariable("WAYLAND_DISPLAY").isEmpty();
    return true;
}

QString DisplayCheck::NoDisplayMessage()
{
    return QStringLiteral("O Protocolo Zaza precisa de uma tela gráfica, e nenhuma foi encontrada (variável DISPLAY "
                          "vazia ou sem servidor gráfico).\nAbra o programa numa sessão gráfica, ou com xvfb-run "
                          "numa máquina sem tela.");
}
