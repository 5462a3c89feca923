/*
 * Brings the carried files in the program's folder up to date and queues some of them for the
 * handheld. Run walks the deployedFiles table and gives each file that applies to the method of
 * its rule, which decides from the disk, the stored stamp or the file's version whether to write
 * it. Stored parameters, messages and the question whether the program is ending go through
 * m_requests. QueueHandheldInstall is a second way in: it writes no file and queues what the
 * folder already holds, whatever the stamps say.
 */
#include "app/startup/HandheldDeployment.h"

#include "CmLib/core/framework/Abort.h"
#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/core/framework/OrvRun.h"
#include "CmLib/core/framework/OrvVersionText.h"
#include "app/main/ZazaProgram.h"
#include "app/startup/DeployedFiles.h"
#include "app/startup/EmbeddedFile.h"
#include "app/startup/MainThreadRequests.h"
#include "app/startup/ServersRegistry.h"
#include "platform/process/PlatformFileName.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLibrary>

namespace {

constexpr std::uint16_t showMinimized = 6;
constexpr std::uint16_t showHidden = 0;

const QString hotSyncKey = QStringLiteral("Software\\U.S. Robotics\\Pilot Desktop\\Core");

QString text(const char16_t *literal)
{
    return QString::fromUtf16(literal);
}

// A path as one argument of a command line, blanks and all.
QString quoted(const QString &path)
{
    return u'"' + path + u'"';
}

// The library of the HotSync Manager may hold an old conduit open, so it is given another
// name rather than deleted: the first of name_, name__, ... that is free (older copies met on
// the way are deleted when they can be).
void moveAside(const QString &path)
{
    // With name_ taken and not deletable, the loop goes on to name__. If name_ could be deleted,
    // its name is still passed over in this run and is free for the next one.
    for (QString candidate = path + u'_';; candidate += u'_') {
        if (!QFileInfo::exists(candidate)) {
            // The result is not looked at. After a failed rename the old file is still at its
            // path, and deployConduit finds it there with its second test.
            QFile::rename(path, candidate);
            return;
        }
        QFile::remove(candidate);
    }
}

} // namespace

HandheldDeployment::HandheldDeployment(const QString &programFolder, const MainThreadRequests &requests)
    : m_folder(programFolder.endsWith(u'/') ? programFolder : programFolder + u'/')
    , m_requests(requests)
{
}

QString HandheldDeployment::PathOf(const char16_t *familyName) const
{
    // Writing, queueing and the checks for missing files all take their paths from here, so they
    // agree on the platform's file name.
    return m_folder + orv::platformFileName(text(familyName));
}

void HandheldDeployment::Run()
{
    for (const DeployedFile &file : deployedFiles) {
        // Asked between files, so an ending program stops the run without cutting a file that is
        // being written.
        if (m_requests.Ending())
            throw orv::Abort();
        // Asked again for every file, as the user may install or switch meanwhile.
        if (file.handheld && (!IsHotSyncInstalled() || IsHandheldModuleDisabled()))
            continue;
        deploy(file);
    }
}

void HandheldDeployment::deploy(const DeployedFile &file)
{
    const QString path = PathOf(file.fileName);
    // A new rule needs its own case here; without one its files would be passed over silently.
    switch (file.rule) {
    case DeployRule::WhenMissing: return deployWhenMissing(file, path);
    case DeployRule::Stamped: return deployStamped(file, path);
    case DeployRule::Conduit: return deployConduit(file, path);
    case DeployRule::Updater: return deployUpdater(file, path);
    }
}

bool HandheldDeployment::save(const DeployedFile &file, const QString &path)
{
    return EmbeddedFile::Save(EmbeddedFile::ResourcePath(text(file.resourceType), text(file.resourceName)), path,
                              file.executable);
}

void HandheldDeployment::deployWhenMissing(const DeployedFile &file, const QString &path)
{
    if (QFileInfo::exists(path))
        return;
    // Queued only when written just now, so a file that was already there is not queued again at
    // every start.
    if (save(file, path) && file.queued)
        QueueHandheldFile(path);
}

void HandheldDeployment::deployStamped(const DeployedFile &file, const QString &path)
{
    // An outdated file is written over in one step rather than deleted first.
    const bool current = m_requests.GetParam(text(file.stampName)) == text(file.stampValue);
    if (current && QFileInfo::exists(path))
        return;
    // Without the resource in the build the old stamp stays, and a later build that carries the
    // file will write it.
    if (!save(file, path))
        return;
    // Stored after the write: a failed write raises an exception before this line, so the next
    // start tries again.
    m_requests.SetParam(text(file.stampName), text(file.stampValue));
    if (file.queued)
        QueueHandheldFile(path);
}

void HandheldDeployment::deployConduit(const DeployedFile &file, const QString &path)
{
    // With "04" stored and "05" in the table, an existing library is moved aside, the new one is
    // saved and registered, and "05" is stored. The next start finds the stamp current and the
    // file present, and looks only at the registration.
    const bool current = m_requests.GetParam(text(file.stampName)) == text(file.stampValue);
    if (!current && QFileInfo::exists(path))
        moveAside(path);
    // Asked again because moveAside may have just freed the path. A library still here is either
    // current or could not be renamed; in the second case the stamp stays old and the next start
    // tries the move again.
    if (QFileInfo::exists(path)) {
        if (!ServersRegistry::IsConduitRegistered())
            RegisterConduit(path);
        return;
    }
    save(file, path);
    if (QFileInfo::exists(path))
        RegisterConduit(path);
    m_requests.SetParam(text(file.stampName), text(file.stampValue));   // also when the registration failed
}

void HandheldDeployment::deployUpdater(const DeployedFile &file, const QString &path)
{
    // A missing updater stays missing (which also switches the update check off).
    if (IsUpdaterOutdated(path))
        save(file, path);
}

bool HandheldDeployment::IsHotSyncInstalled() const
{
    orv::Registry registry;
    if (!registry.openKeyReadOnly(hotSyncKey))
        return false;
    const QString manager = registry.readString(QStringLiteral("HotSyncPath"));
    // The registry value alone is not enough, since it can outlast the program it names; the file
    // has to be there too.
    return !manager.isEmpty() && QFileInfo(manager).isFile();
}

bool HandheldDeployment::IsHandheldModuleDisabled() const
{
    const orv::IniFile connection(m_folder + QStringLiteral("connection.ini"));
    // Only the exact text DESATIVADO switches the module off. A missing entry reads as the empty
    // default and leaves it on.
    return connection.readString(u"VODA", u"MODULO", QString()) == u"DESATIVADO";
}

bool HandheldDeployment::IsUpdaterOutdated(const QString &path)
{
    // The file has to exist before its version is read, so a missing updater counts as not
    // outdated.
    return QFileInfo::exists(path) && IsNewerVersionText(text(currentUpdaterVersion), ReadFileVersion(path));
}

void HandheldDeployment::RegisterConduit(const QString &libraryPath)
{
    // A trial load before regsvr32 is started: a library that cannot be loaded, or has no
    // DllRegisterServer, is left unregistered without a message.
    QLibrary library(libraryPath);
    if (!library.load())
        return;
    if (!library.resolve("DllRegisterServer")) {
        library.unload();
        return;
    }
    bool registered = false;
    // An exception from either run ends as a failed registration with its message, so the
    // deployment goes on with the files after this one.
    try {
        // Unregistering a conduit this installation never registered fails by nature (nothing
        // to remove), which is no news to show; after a registration of ours, the outcome shows.
        const QString unregister = ServersRegistry::IsConduitRegistered() ? QStringLiteral("regsvr32 /u ")
                                                                          : QStringLiteral("regsvr32 /u /s ");
        OrvRunAndWait(unregister + quoted(libraryPath), showHidden);
        // An exit code of 0 counts as registered; the unregistering before it is run for its
        // effect and its code is ignored.
        registered = OrvRunAndWait(QStringLiteral("regsvr32 /s ") + quoted(libraryPath), showHidden) == 0;
        // Recorded only when the HotSync Manager took it, so that the next start tries again.
        if (registered)
            ServersRegistry::SetConduitRegistered();
    } catch (const std::exception &) {
        registered = false;
    }
    // Held loaded across both regsvr32 runs and released on this path whether they succeeded or
    // not.
    library.unload();
    if (!registered)
        report(QStringLiteral("Não foi possível registrar %1").arg(libraryPath), orv::MessageIcon::None,
               text(ZazaProgram::ApplicationTitle));
}

bool HandheldDeployment::QueueHandheldFile(const QString &path)
{
    const QString tolvex = PathOf(u"Tolvex.exe");
    // False tells that the file or the tool is missing, not that the queueing failed;
    // QueueHandheldInstall relies on this for its list of missing files.
    if (!QFileInfo::exists(path) || !QFileInfo::exists(tolvex))
        return false;
    // The exit code is not looked at: a file already queued for a user answers 1 too.
    OrvRunAndWait(quoted(tolvex) + u' ' + quoted(path) + QStringLiteral(" /AllUsers /Quiet"), showMinimized);
    return true;
}

void HandheldDeployment::QueueHandheldInstall()
{
    QStringList missingTools;
    // Both tools are checked first, so one message names what is lacking instead of every handheld
    // file being reported as missing.
    for (const char16_t *tool : {u"Tolvex.exe", u"instaide.dll"})
        if (!QFileInfo::exists(PathOf(tool)))
            missingTools << QFileInfo(PathOf(tool)).fileName();
    if (!missingTools.isEmpty()) {
        const QString which = missingTools.size() == 1
                                  ? QStringLiteral("o arquivo %1 não foi encontrado").arg(missingTools.first())
                                  : QStringLiteral("os arquivos %1 não foram encontrados").arg(missingTools.join(QStringLiteral(" e ")));
        report(QStringLiteral("Não foi possível enviar a instalação: %1 na pasta do programa (%2).")
                   .arg(which, QDir::toNativeSeparators(m_folder)),
               orv::MessageIcon::Error, QStringLiteral("Instalação"));
        return;
    }
    QStringList missing;
    int queued = 0;
    for (const DeployedFile &file : deployedFiles) {
        if (!file.queued)
            continue;
        // The tool was found above, so a false here points to the handheld file itself.
        if (QueueHandheldFile(PathOf(file.fileName)))
            ++queued;
        else
            missing << QFileInfo(PathOf(file.fileName)).fileName();
    }
    // The table marks three files as queued. With all three present this message ends the method;
    // with two present the warning below names the third and says the others will be sent; with
    // none it becomes an error.
    if (missing.isEmpty()) {
        report(QStringLiteral("Instalação realizada com sucesso.\nOs arquivos serão enviados para o palm na próxima "
                              "sincronização."),
               orv::MessageIcon::Information, QStringLiteral("Instalação"));
        return;
    }
    QString message = QStringLiteral("Os arquivos abaixo não foram encontrados na pasta do programa (%1) e não foram "
                                     "enviados:\n%2")
                          .arg(QDir::toNativeSeparators(m_folder), missing.join(u'\n'));
    if (queued > 0)
        message += QStringLiteral("\n\nOs demais arquivos serão enviados para o palm na próxima sincronização.");
    report(message, queued > 0 ? orv::MessageIcon::Warning : orv::MessageIcon::Error, QStringLiteral("Instalação"));
}

void HandheldDeployment::report(const QString &message, orv::MessageIcon icon, const QString &caption) const
{
    orv::MessageRequest request;
    request.text = message;
    request.caption = caption;
    request.icon = icon;
    m_requests.ShowMessage(request);
}
