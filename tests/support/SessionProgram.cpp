/*
 * Sets up the process-wide state a program start leaves behind, rooted in a temporary folder, and
 * takes it down again. The constructor points the environment at the folder, loads the
 * configuration, registers the version class and creates the data module last; the destructor
 * drops the module first. Environment and singletons belong to the whole process, so two of these
 * objects alive at once would overwrite each other's state. Database names pass through one rule
 * that puts the server's host before the path when there is one.
 */
#include "tests/support/SessionProgram.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/framework/IOrvConfig.h"
#include "CmLib/core/framework/IOrvConfigBases.h"
#include "CmLib/core/framework/IOrvConfigItem.h"
#include "CmLib/core/framework/OrvConfigBasesSingleton.h"
#include "CmLib/core/framework/OrvConfigProtocoloVoda.h"
#include "CmLib/core/framework/OrvConfigProtocoloVodaSingleton.h"
#include "CmLib/core/framework/OrvSystem.h"
#include "CmLib/core/framework/OrvVars.h"
#include "CmLib/core/schema/OrvDBVersionCommonSingleton.h"
#include "CmLib/core/schema/OrvDBVersionVoda.h"
#include "platform/firebird/LocalServer.h"
#include "platform/rtl/IniFile.h"
#include "tests/support/DemoDatabase.h"
#include "tests/support/TestDatabase.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <stdexcept>

namespace orv::test {

SessionProgram::SessionProgram()
{
    qputenv(TOrvSystem::ProgramDirVariable, m_folder.path().toLocal8Bit());
    qputenv("ORV_REGISTRY_FILE", m_folder.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
    // A configuration left by an earlier test in this process goes before this one's class is
    // registered and its file loaded.
    TOrvConfigSingleton::Release();
    TOrvConfigProtocoloVodaSingleton::SetConfigClass<TOrvConfigProtocoloVoda>();
    TOrvConfigSingleton::GetConfig()->SetAutoSave(false);
    TOrvConfigSingleton::GetConfigHelper()->SetConfigName(QStringLiteral("connection.ini"));
    TOrvConfigSingleton::LoadConfig();
    TOrvDBVersionCommonSingleton::Reset();
    TOrvDBVersionCommonSingleton::SetVersionClass<TOrvDBVersionVoda>();
    OrvModuleID = 10;
    m_module.reset(TClsDataModule::Create<TClsDBDataModule>(nullptr));
}

SessionProgram::~SessionProgram()
{
    // The module goes while the configuration and version singletons still exist. The folder is a
    // member, so it outlasts this body.
    m_module.reset();
    TOrvDBVersionCommonSingleton::Reset();
    TOrvConfigSingleton::Release();
    qunsetenv(TOrvSystem::ProgramDirVariable);
    qunsetenv("ORV_REGISTRY_FILE");
}

QString SessionProgram::copyDemo(const QString &fileName) const
{
    const QString path = m_folder.filePath(fileName);
    // QFile::copy never overwrites, so a second copy under the same name in one folder raises.
    if (!QFile::copy(DemoDatabase::TemplatePath(), path))
        throw std::runtime_error("cannot copy the demo database");
    // A server's user writes the file too.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                                    | QFile::ReadOther | QFile::WriteOther);
    return nameOf(path);
}

QString SessionProgram::nameOf(const QString &path) const
{
    return serverHost().isEmpty() ? path : serverHost() + QLatin1Char(':') + path;
}

void SessionProgram::setConfiguredName(const QString &name)
{
    TOrvConfigBasesSingleton::GetConfigBases()->GetDatabaseName()->SetValue(name);
}

QString SessionProgram::configuredName() const
{
    return TOrvConfigBasesSingleton::GetConfigBases()->GetDatabaseName()->GetValue();
}

QString SessionProgram::savedName() const
{
    // Reads the file anew rather than asking the loaded configuration, so a test can tell a saved
    // name from one only set; a missing key gives an empty text.
    return IniFile(m_folder.filePath(QStringLiteral("connection.ini"))).readString(QStringLiteral("CONNECTION"),
                                                                                 QStringLiteral("DATABASENAME"), QString());
}

QString restoreWithGbak(const QString &backupFile, const QString &targetPath)
{
    // Create mode: gbak refuses a target that already exists instead of replacing it.
    QStringList arguments{QStringLiteral("-c")};
    QByteArray password;
    if (!serverHost().isEmpty()) {
        arguments << QStringLiteral("-user") << QStringLiteral("SYSDBA") << QStringLiteral("-password")
                  << QStringLiteral("tulipwind") << QStringLiteral("-se") << serverHost() + QStringLiteral(":service_mgr");
    } else {
        // A local file is the lock folder's server's, as for the programs; its password goes
        // through the input, a command line being every user's to read.
        const LocalServer::Address server = LocalServer::address();
        // The newline ends the line gbak reads as the password.
        password = server.password + '\n';
        arguments << QStringLiteral("-user") << QString::fromLatin1(LocalServerFolder::administrator())
                  << QStringLiteral("-fetch_password") << QStringLiteral("stdin") << QStringLiteral("-se")
                  << QStringLiteral("127.0.0.1/%1:service_mgr").arg(server.port);
    }
    // Through the service manager it is the server that opens both files, so its user must be able
    // to reach them.
    arguments << backupFile << targetPath;
    QProcess gbak;
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    gbak.start(QStringLiteral("gbak"), arguments);
    gbak.write(password);
    // End of input, so that gbak cannot wait for more than the password.
    gbak.closeWriteChannel();
    // Two minutes at most. A gbak that could not be started lands here too, since the wait then
    // returns false.
    if (!gbak.waitForFinished(120000) || gbak.exitStatus() != QProcess::NormalExit || gbak.exitCode() != 0)
        throw std::runtime_error("gbak failed: " + gbak.readAll().toStdString());
    return serverHost().isEmpty() ? targetPath : serverHost() + QLatin1Char(':') + targetPath;
}

} // namespace orv::test
