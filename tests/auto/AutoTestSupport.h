#pragma once

#include "CmLib/core/framework/ScriptedMessagePresenter.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <ostream>
#include <memory>

namespace autotest {

// The window system the hourglass and the event loop need (offscreen).
void ensureApplication();

// A served program of one of the built versions ("1.0.0.1"): Zelk, serv_zelk or Zaza.
QString servedProgram(const QString &version, const QString &name);

// gzip-packs bytes the way a server's files are (written here, not by the code under test).
QByteArray gzip(const QByteArray &bytes);
QByteArray readFile(const QString &fileName);
bool copyProgram(const QString &from, const QString &to);

// Runs the event loop until the condition holds or the time passes; answers the condition.
bool runUntil(const std::function<bool()> &condition, int ms = 10000);

// A program folder, with the stand-ins' state folders (services, windows) of its own and a
// scripted message box for the duration of a test; every service it defined is stopped.
class Sandbox
{
public:
    Sandbox();
    ~Sandbox();

    QString folder() const { return m_dir.filePath(QStringLiteral("programas")); }
    QString path(const QString &name) const { return folder() + u'/' + name; }
    QString stateFolder() const { return m_dir.path(); }

    // Installs the web server's service "service_zelk" over the program in the folder.
    void defineWebServerService() const;
    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();

private:
    QTemporaryDir m_dir;
    std::shared_ptr<orv::MessagePresenter> m_previousMessages;
    QByteArray m_previousEnv[2];
};

} // namespace autotest

// Readable failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']'; }
QT_END_NAMESPACE
