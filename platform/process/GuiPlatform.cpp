/*
 * Judges from the environment whether Qt will find a display, falls back to drawing offscreen, and
 * tells whether the caller is on the application's thread. The display checks need no application
 * object, so they can run before one is made.
 */
#include "platform/process/GuiPlatform.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtCore/qglobal.h>

namespace orv {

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
    // ":1.0" captures "1", so the socket looked for is /tmp/.X11-unix/X1; the screen number plays
    // no part.
    return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + match.captured(1));
}

} // namespace

bool hasDisplay()
{
    // Only the first platform of a list counts, without its options: "xcb:a=b;wayland" is judged
    // as "xcb".
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM").section(u':', 0, 0).section(u';', 0, 0);
    if (platform.isEmpty() || platform == u"xcb")
        return xDisplayReachable(qEnvironmentVariable("DISPLAY"))
               || (platform.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
    if (platform.startsWith(u"wayland"))
        return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return true;
}

void useOffscreenWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !hasDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool onApplicationThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && app->thread() == QThread::currentThread();
}

} // namespace orv
