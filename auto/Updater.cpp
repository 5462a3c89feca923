/*
 * Compares a server's program list with the files in one folder, downloads what is newer and puts
 * it in place, as a chain of callbacks. A check runs from BtnChecarClick through LoadUpdateList
 * and listReplied to finishCheck. A pass runs from DownloadAll through downloadNext and
 * downloadFinished, one entry at a time, then through installNext and replaceEntry to endInstall.
 * Both halves of a pass use m_current for the entry in work. In a silent run finishCheck starts
 * the pass itself, and the security timer starts the target if a check stalls.
 */
#include "auto/Updater.h"

#include "CmLib/core/framework/WaitCursor.h"
#include "auto/Gzip.h"
#include "auto/HttpConfiguration.h"
#include "auto/ProgramFileReplacement.h"
#include "auto/ProgramList.h"
#include "auto/TargetProgram.h"

#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/core/framework/OrvUpdateServer.h"
#include "CmLib/core/framework/OrvVersionText.h"
#include "platform/process/PlatformFileName.h"
#include "platform/process/ProcessIdentity.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Rounding.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace {

// These captions are also the update button's state: BtnUpdateClick compares m_updateCaption with
// them to choose its action.
constexpr auto CaptionClose = u"Fechar";
constexpr auto CaptionCancel = u"Cancelar";
constexpr auto CaptionDownload = u"Download agora";

constexpr auto ListPath = u"/autoupdate/autoupdate.xml";
// Milliseconds between two looks at a stopping program; waitForStop adds this up to measure its
// timeout.
constexpr auto StopPollInterval = 50;

const QString EmptyReplyMessage = QStringLiteral(
    "Não foi possível obter informações sobre as atualizações.\n"
    "Tente novamente em 10 minutos, se o problema continuar persistindo, entre em contato com o nosso suporte.");
const QString InstallFailedMessage = QStringLiteral(
    "Não foi possível atualizar sua versão.\n"
    "Para efetuar a atualização, não pode haver nenhum usuário conectado ao sistema.\n\n"
    "Cheque novamente as atualizações e inicie o download.");

// Qt reports a transfer timeout with the same error as abort(), so only the caller's own flag
// tells the two apart.
bool timedOut(const QNetworkReply &reply, bool cancelled)
{
    return reply.error() == QNetworkReply::OperationCanceledError && !cancelled;
}

// Without an HTTP answer the attribute is empty and toInt gives 0, which fails the range test like
// a 404 does.
bool successStatus(const QNetworkReply &reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

// Both tests are needed: a reply can end without a network error and still carry a status outside
// 200 to 299.
bool succeeded(const QNetworkReply &reply)
{
    return reply.error() == QNetworkReply::NoError && successStatus(reply);
}

} // namespace

Updater::Updater(QString folder, UpdaterView &view, QObject *parent)
    : QObject(parent)
    , m_folder(std::move(folder))
    , m_view(view)
    , m_serverAddress(OrvUpdateServerAddress())
    , m_client(new QNetworkAccessManager(this))
{
    m_security.setInterval(SecurityInterval);
    connect(&m_security, &QTimer::timeout, this, &Updater::TimerSecurityTimer);
    m_stopPoll.setInterval(StopPollInterval);
    connect(&m_stopPoll, &QTimer::timeout, this, &Updater::waitForStop);
    // Set directly and not through setUpdateCaption, so the view is not called while it may still
    // be under construction.
    m_updateCaption = QString::fromUtf16(CaptionClose);
}

// The replies belong to m_client, a child that QObject's destructor deletes only after m_programs
// is gone, so running transfers are cut off here while their entries still exist.
Updater::~Updater()
{
    ClearProgramList();
}

QString Updater::IniFileName() const
{
    return m_folder + u"/auto.ini";
}

QString Updater::programPath(const QString &executable) const
{
    return m_folder + u'/' + orv::platformFileName(executable);
}

// --- Start -------------------------------------------------------------------------------

void Updater::Start(const QStringList &arguments)
{
    // Any argument makes the run silent, even one that names no file; m_targetExe then stays empty
    // and the window is not hidden.
    m_silent = !arguments.isEmpty();
    for (const QString &argument : arguments) {
        // The first argument that names a file in the folder wins: with "a.exe b.exe" and only
        // b.exe present, the target is b.exe. An empty argument would give the folder itself.
        if (!argument.isEmpty() && QFileInfo(programPath(argument)).isFile()) {
            m_targetExe = argument;
            break;
        }
    }
    m_security.start();
    if (startsHidden())
        BtnChecarClick();
}

void Updater::WindowShown()
{
    if (!m_silent)
        BtnChecarClick();
}

// The timer runs in a windowed session as well, but acts only in a silent one: the target is
// started even if the check never came to an end.
void Updater::TimerSecurityTimer()
{
    if (m_silent)
        RunProgramAndQuit(m_targetExe);
}

// --- Check -------------------------------------------------------------------------------

void Updater::BtnChecarClick()
{
    // A second click during a request would clear the list and start another request beside the
    // first.
    if (m_checking)
        return;
    // A list that is already loaded is used again, unless a failed install has asked for a fresh
    // one.
    if (m_programs.empty() || m_reloadOnCheck) {
        m_reloadOnCheck = false;
        LoadUpdateList();
        return;
    }
    finishCheck();
}

// Returns as soon as the request is sent; m_checking and the wait cursor stay set until
// listReplied. The query's date has the form 20240315143005 for 14:30:05 on 15 March 2024.
void Updater::LoadUpdateList()
{
    ClearProgramList();
    m_checking = true;
    m_waitCursor = std::make_unique<orv::WaitCursor>();
    // The time in the query keeps every cache on the way from answering.
    const QString url = m_serverAddress + QString::fromUtf16(ListPath) + u"?date="
        + orv::formatDateTime(u"yyyymmddhhnnss", orv::now());
    m_listReply = get(url);
    connect(m_listReply, &QNetworkReply::finished, this, [this, reply = m_listReply.data()] { listReplied(reply); });
}

void Updater::listReplied(QNetworkReply *reply)
{
    // The deletion waits for the event loop, so the reply can still be read below.
    reply->deleteLater();
    // Released before any outcome is handled, so the failure paths leave the check usable too.
    m_checking = false;
    m_waitCursor.reset();
    if (!succeeded(*reply)) {
        // The address on a line of its own: a box narrower than the sentence would break it.
        failCheck(QStringLiteral("Não foi possível obter a lista de atualizações do servidor\n%1\n%2")
                      .arg(m_serverAddress, DescribeHttpFailure(*reply, timedOut(*reply, false))));
        return;
    }
    const QByteArray text = reply->readAll();
    const bool empty = text.trimmed().isEmpty();
    if (empty) {
        if (!m_silent)
            showError(EmptyReplyMessage);
    } else {
        try {
            for (const ProgramListing &listing : ParseProgramList(text)) {
                // Refuses this one entry and goes on with the rest of the list.
                if (!IsBareFileName(listing.Executable)) {
                    qWarning("Auto: o programa \"%s\" da lista foi recusado: o nome \"%s\" não é um nome de arquivo simples.",
                             qUtf8Printable(listing.ModuleName), qUtf8Printable(listing.Executable));
                    continue;
                }
                // A silent run takes only its target's entry; both names go through the same
                // conversion before they are compared.
                const bool wanted = m_silent ? orv::platformFileName(listing.Executable) == orv::platformFileName(m_targetExe)
                                            : true;
                if (!wanted || !IsNewerVersion(listing.Executable, listing.Version))
                    continue;
                auto entry = std::make_unique<TProgramInfo>();
                entry->ModuleName = listing.ModuleName;
                entry->Version = listing.Version;
                entry->Executable = listing.Executable;
                entry->Url = listing.Url;
                // The name was checked above to be a bare one, so the file stays inside the
                // temporary folder.
                entry->TempFileName = m_downloads.filePath(orv::platformFileName(listing.Executable) + u".udt");
                m_programs.push_back(std::move(entry));
            }
        } catch (const orv::Exception &e) {
            // Entries taken before the exception are dropped, so a list is used whole or not at
            // all.
            m_programs.clear();
            failCheck(e.message());
            return;
        }
    }
    ShowUpdateList();
    // Must follow ShowUpdateList, which for an empty list tells the user that everything is up to
    // date.
    if (empty)
        m_view.showCheckFailed();   // an empty list is no answer
    finishCheck();
    emit checkEnded();
}

void Updater::failCheck(const QString &message)
{
    showError(message);
    m_view.showCheckFailed();
    m_view.setCheckEnabled(true);
    emit checkEnded();
}

// The common end of a fresh check and of one answered from the loaded list. The check button stays
// off while there are entries to install.
void Updater::finishCheck()
{
    m_view.setCheckEnabled(m_programs.empty());
    if (!m_silent)
        return;
    if (!m_programs.empty()) {
        m_view.showMainWindow();
        // Starts the downloads because ShowUpdateList has set the download caption for a list with
        // entries.
        BtnUpdateClick();
    } else {
        RunProgramAndQuit(m_targetExe);
    }
}

// A program that is not in the folder is never newer, so the updater replaces files but does not
// install additional programs.
bool Updater::IsNewerVersion(const QString &executable, const QString &offered) const
{
    const QString path = programPath(executable);
    if (!QFileInfo(path).isFile())
        return false;
    return IsNewerVersionText(offered, GetFileVersionText(path));
}

void Updater::ShowUpdateList()
{
    m_view.showUpdateList(m_programs);
    setUpdateCaption(QString::fromUtf16(m_programs.empty() ? CaptionClose : CaptionDownload));
}

// --- Downloads -----------------------------------------------------------------------------

void Updater::BtnUpdateClick()
{
    if (m_updateCaption == CaptionClose)
        m_view.closeMainWindow();
    else if (m_updateCaption == CaptionCancel)
        CancelDownloads();
    else
        DownloadAll();
}

// For example 1 of 3 bytes gives 33.3, rounded to 33; 250 of 200 gives 125, held at 100.
int Updater::Percent(qint64 done, qint64 total)
{
    // A server that sends no length gives no percentage until the end.
    if (total <= 0)
        return 0;
    return static_cast<int>(std::clamp<std::int64_t>(orv::delphiRound(done * 100.0 / total), 0, 100));
}

// The caller owns the reply and has to release it with deleteLater.
QNetworkReply *Updater::get(const QString &url)
{
    QNetworkRequest request{QUrl(url)};
    ConfigureHttp(*m_client, request, IniFileName(), m_transferTimeout);
    return m_client->get(request);
}

// The search starts after m_current, so a pass sets m_current to -1 to begin at entry 0. With
// entry 0 downloaded and entry 1 not, nextEntry(false) from -1 gives 1 and nextEntry(true) gives
// 0.
int Updater::nextEntry(bool downloaded) const
{
    for (int i = m_current + 1; i < static_cast<int>(m_programs.size()); ++i) {
        if (m_programs[i]->Downloaded == downloaded)
            return i;
    }
    return -1;
}

void Updater::DownloadAll()
{
    setUpdateCaption(QString::fromUtf16(CaptionCancel));
    m_cancelled = false;
    // Not while downloading and installing: it would start the target in the middle.
    m_security.stop();
    m_current = -1;
    downloadNext();
}

// Fetches one entry and returns; downloadFinished calls it again. Installing begins only when no
// entry is left to fetch, so one failed download holds back the whole install.
void Updater::downloadNext()
{
    if (m_cancelled)
        return;
    m_current = nextEntry(false);
    if (m_current < 0) {
        InstallDownloads();
        return;
    }
    TProgramInfo &entry = *m_programs[m_current];
    // Truncate drops what an earlier, broken attempt left, as each download starts from the first
    // byte.
    entry.Stream = std::make_shared<QFile>(entry.TempFileName);
    if (!entry.Stream->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        failPass(QStringLiteral("Não foi possível criar o arquivo temporário %1.").arg(entry.TempFileName));
        return;
    }
    entry.Progress = 0;
    entry.Http = get(entry.Url);
    // The callbacks hold the index and look the entry up again on each call; the list must not be
    // cleared while they are connected, which ClearProgramList sees to.
    const int index = m_current;
    // Each piece goes to disk as it arrives, so the whole program need not be held in memory.
    connect(entry.Http, &QNetworkReply::readyRead, this, [this, index] {
        TProgramInfo &e = *m_programs[index];
        if (e.Stream->write(e.Http->readAll()) < 0)
            e.Http->abort();
    });
    connect(entry.Http, &QNetworkReply::downloadProgress, this, [this, index](qint64 received, qint64 total) {
        TProgramInfo &e = *m_programs[index];
        // The body of an error answer (a 404 page) is no part of the program.
        if (!successStatus(*e.Http))
            return;
        // Qt gives -1 when the length is unknown; TotalBytes then keeps its value.
        if (total > 0)
            e.TotalBytes = total;
        if (!e.Downloaded) {
            e.Progress = Percent(received, e.TotalBytes);
            m_view.showProgress(index);
        }
    });
    connect(entry.Http, &QNetworkReply::finished, this, [this, index] { downloadFinished(index); });
}

void Updater::downloadFinished(int index)
{
    TProgramInfo &entry = *m_programs[index];
    QNetworkReply *reply = entry.Http;
    reply->deleteLater();
    // A null Http marks the entry as having no transfer, which CancelDownloads and
    // ClearProgramList test before they abort.
    entry.Http = nullptr;
    // CancelDownloads has already closed the window and ended the pass, so nothing more is
    // reported.
    if (m_cancelled)
        return;
    // Takes the bytes left since the last readyRead, if the reply is still open. The flush brings
    // out a write error, such as a full disk, before the file is closed.
    const bool written = (!reply->isOpen() || entry.Stream->write(reply->readAll()) >= 0) && entry.Stream->flush();
    entry.Stream->close();
    entry.Stream.reset();
    // Tested before the write result, so that a failed transfer is reported as such and not as a
    // disk error.
    if (!succeeded(*reply)) {
        // The address on a line of its own, as the list's failure box has it.
        failPass(QStringLiteral("Não foi possível baixar %1 do endereço\n%2\n%3")
                     .arg(entry.ModuleName, entry.Url, DescribeHttpFailure(*reply, timedOut(*reply, m_cancelled))));
        return;
    }
    if (!written) {
        failPass(QStringLiteral("Não foi possível gravar o download de %1 em %2.").arg(entry.ModuleName, entry.TempFileName));
        return;
    }
    // A body without a length that is cut short also ends as a success: the download counts
    // only when the whole gzip stream came, checksum included.
    QFile file(entry.TempFileName);
    // No output is given: this only reads the stream through, and unpacking comes in installNext.
    // A file that cannot be opened again counts as cut short.
    const GzipResult check = file.open(QIODevice::ReadOnly) ? Gunzip(file, nullptr) : GzipResult::Truncated;
    if (check == GzipResult::Truncated) {
        failPass(QStringLiteral("O download de %1 terminou antes do fim do arquivo.").arg(entry.ModuleName));
        return;
    }
    if (check != GzipResult::Ok) {
        failPass(QStringLiteral("O arquivo baixado para %1 está corrompido.").arg(entry.ModuleName));
        return;
    }
    // From here on a repeated pass skips this entry, and installNext picks it up.
    entry.Downloaded = true;
    entry.Progress = 100;
    m_view.showProgress(index);
    downloadNext();
}

void Updater::failPass(const QString &message)
{
    // The entry's bar says nothing arrived: the next pass fetches it from the start.
    if (m_current >= 0) {
        m_programs[m_current]->Progress = 0;
        m_view.showProgress(m_current);
    }
    showError(message);
    // What was downloaded stays; "Download agora" fetches the rest.
    setUpdateCaption(QString::fromUtf16(CaptionDownload));
    // DownloadAll stopped the timer; a silent run needs it again in case nobody retries.
    if (m_silent)
        m_security.start();
    emit passEnded();
}

void Updater::CancelDownloads()
{
    // Set before the aborts, since abort() emits finished at once and downloadFinished must see
    // the flag to stay quiet.
    m_cancelled = true;
    for (const auto &entry : m_programs) {
        if (entry->Http)
            entry->Http->abort();
    }
    m_view.closeMainWindow();
    emit passEnded();
}

// --- Install -------------------------------------------------------------------------------

void Updater::InstallDownloads()
{
    m_ok = true;
    // Kept as a pointer for the whole pass, so the view's log has to live until endInstall has
    // called setFinished.
    m_log = &m_view.openLog();
    m_current = -1;
    installNext();
}

// Takes the next downloaded entry through unpacking, stopping and replacing. An entry that fails
// is logged and the pass goes on with the one after it.
void Updater::installNext()
{
    if (m_quitting)
        return;
    m_current = nextEntry(true);
    if (m_current < 0) {
        endInstall();
        return;
    }
    const TProgramInfo &entry = *m_programs[m_current];
    m_replacement = std::make_unique<ProgramFileReplacement>(entry.TempFileName, programPath(entry.Executable),
                                                             entry.Version);
    // A new, empty record for each entry, so that no restart wish or wait carries over from the
    // previous one.
    m_stop = std::make_unique<TargetStop>();
    try {
        // Before anything is stopped: a download that does not unpack costs nothing.
        m_replacement->unpack();
    } catch (const orv::Exception &e) {
        failEntry(e.message());
        installNext();
        return;
    }
    *m_stop = StopTargetProgram(entry.Executable);
    m_stopWaited = 0;
    // With nothing to wait for, or a program that has already ended, the file is replaced at once;
    // otherwise waitForStop takes over.
    if (m_stop->hasStopped && !m_stop->hasStopped())
        m_stopPoll.start();
    else
        replaceEntry();
}

// Time is counted in polls, not read from a clock: at 50 ms and the default 30000 ms the wait
// gives up at the 600th poll. The stop is tested first, so a program that ends at the last poll
// still gets its new file.
void Updater::waitForStop()
{
    m_stopWaited += m_stopPoll.interval();
    if (m_stop->hasStopped()) {
        m_stopPoll.stop();
        replaceEntry();
    } else if (m_stopWaited >= m_stopTimeout) {
        // Stopped before anything else, or the next tick would work on an entry already given up.
        m_stopPoll.stop();
        const TProgramInfo &entry = *m_programs[m_current];
        failEntry(QStringLiteral("%1 não parou em %2 segundos; o arquivo não foi trocado.")
                      .arg(orv::platformFileName(entry.Executable))
                      .arg(m_stopTimeout / 1000));
        installNext();
    }
}

// Reached only once the target has ended or had nothing to wait for.
void Updater::replaceEntry()
{
    const TProgramInfo &entry = *m_programs[m_current];
    try {
        m_replacement->swap();
        // Inside the try, so a new file that fails this test is rolled back just like a failed
        // swap.
        m_replacement->verify();
    } catch (const orv::Exception &e) {
        m_replacement->rollback();
        failEntry(e.message());
        // The web server it stopped runs again, on its old file.
        restartAfter(entry.Executable, false);
        installNext();
        return;
    }
    m_log->addLine(u"[OK]<- Atualização realizada com sucesso do executável " + m_replacement->destination() + u".",
                   true);
    // Comes only after verify has passed, since the failure path above still needs rollback.
    m_replacement->finish();
    restartAfter(entry.Executable, true);
    if (m_silent) {
        RunProgramAndQuit(entry.Executable);
        // Once the program was started the updater is closing, and the pass stops here without
        // endInstall; if its file was not found, the pass goes on.
        if (m_quitting)
            return;
    }
    installNext();
}

// A failed restart marks the pass as failed even when the file was replaced. The general error
// line is added only after a success, because otherwise failEntry has already written it.
void Updater::restartAfter(const QString &executable, bool afterSuccess)
{
    if (!m_stop->restart)
        return;
    try {
        RestartTargetProgram(executable, m_folder);
    } catch (const orv::Exception &e) {
        m_ok = false;
        if (afterSuccess)
            m_log->addLine(u"[ERRO]<- Não foi possível atualizar " + m_replacement->destination() + u".", false);
        m_log->addLine(u"[ERRO]<- " + e.message(), false);
    }
}

void Updater::failEntry(const QString &reason)
{
    m_ok = false;
    m_log->addLine(u"[ERRO]<- Não foi possível atualizar " + m_replacement->destination() + u".", false);
    // A reason that only repeats the general line would say the same thing twice.
    if (reason != u"Não foi possível atualizar.")
        m_log->addLine(u"[ERRO]<- " + reason, false);
}

void Updater::endInstall()
{
    m_replacement.reset();
    m_stop.reset();
    if (!m_ok) {
        showError(InstallFailedMessage);
        m_view.setCheckEnabled(true);
        // The loaded list still holds this pass's entries, so the next check must load it again.
        m_reloadOnCheck = true;
    }
    m_log->setFinished();
    setUpdateCaption(QString::fromUtf16(CaptionClose));
    if (m_silent)
        m_security.start();
    emit passEnded();
}

// --- The end -------------------------------------------------------------------------------

void Updater::RunProgramAndQuit(const QString &executable)
{
    const QString path = programPath(executable);
    if (executable.isEmpty() || !QFileInfo(path).isFile())
        return;
    // The path goes as one argument: a folder with a blank in it stays whole.
    orv::startDetachedProcess(path, {}, m_folder);
    // Makes a later installNext return without touching another file.
    m_quitting = true;
    m_security.stop();
    m_view.closeMainWindow();
}

void Updater::ClearProgramList()
{
    for (const auto &entry : m_programs) {
        if (entry->Http) {
            // Must come before abort(), which emits finished at once: downloadFinished would
            // otherwise run on a list being cleared and could call a view that is going away.
            entry->Http->disconnect(this);
            entry->Http->abort();
            entry->Http->deleteLater();
        }
    }
    m_programs.clear();
}

// Changes what the next click on the update button does, not just its text, so the stored copy and
// the view are set together.
void Updater::setUpdateCaption(const QString &caption)
{
    m_updateCaption = caption;
    m_view.setUpdateCaption(caption);
}

void Updater::showError(const QString &text)
{
    orv::showMessage({text, QStringLiteral("Error"), orv::MessageIcon::Error, orv::MessageButtons::Ok});
}
