/*
 * Asks the update feed for a newer version of the program and, if the user agrees, starts the
 * updater and raises the flag that ends the program. The caller first sets the public fields and
 * any form fields, then calls CheckForUpdate(), which runs fetch(), reads the entries and passes
 * the first suitable one to offer(). Failures on the way end the check without a message.
 */
#include "app/update/CmAutoUpdateWarning.h"

#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/core/framework/OrvVersionText.h"
#include "app/update/RunElevated.h"
#include "app/update/UpdateFeed.h"
#include "platform/process/PlatformFileName.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <memory>

namespace {

// The feed must answer the connection this fast; it is asked at every start.
constexpr int connectTimeoutMsecs = 180;

const QString updaterName = QStringLiteral("Auto.exe");

} // namespace

TCmAutoUpdateWarning::TCmAutoUpdateWarning()
    : ShowMessage(orv::showMessage)
{
}

void TCmAutoUpdateWarning::SetUsePost(bool on)
{
    m_usePost = on;
}

void TCmAutoUpdateWarning::AddFormField(const QString &name, const QString &value)
{
    // Fields are sent in the order added, and only when POST is switched on; a GET ignores them.
    m_formFields.append({name, value});
}

bool TCmAutoUpdateWarning::IsNewerVersion(const QString &executable, const QString &offered) const
{
    // The name comes from the feed and is joined to the program's folder, so anything but a bare
    // file name is refused.
    if (!IsBareFileName(executable))
        return false;
    const QString path = ProgramFolder + orv::platformFileName(executable);
    // An executable that is not installed here is never newer, so the feed cannot offer an update
    // for it.
    return QFileInfo(path).isFile() && IsNewerVersionText(offered, GetFileVersionText(path));
}

QByteArray TCmAutoUpdateWarning::fetch()
{
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(Address)};
    QNetworkReply *reply = nullptr;
    // post() does not take ownership of the body, which must live as long as the reply reads from
    // it. The reply is deleted by hand below, before the body and the network manager go out of
    // scope.
    std::unique_ptr<QHttpMultiPart> body;
    if (m_usePost) {
        body = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
        for (const auto &[name, value] : std::as_const(m_formFields)) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
            part.setBody(orv::toWindows1252(value));
            body->append(part);
        }
        reply = network.post(request, body.get());
    } else {
        reply = network.get(request);
    }

    // Connecting has its time limit, counted from the socket's first step (what the network
    // layer does before it, on a busy machine, is not the server's slowness); the answer, once
    // the request went out, has none.
    QEventLoop loop;
    QTimer connectLimit;
    connectLimit.setSingleShot(true);
    connectLimit.setInterval(connectTimeoutMsecs);
    // Aborting makes the reply finish with an error, so a slow connection leaves the loop by the
    // same way as an answer and yields empty text.
    QObject::connect(&connectLimit, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, &connectLimit, qOverload<>(&QTimer::start));
    QObject::connect(reply, &QNetworkReply::requestSent, &connectLimit, &QTimer::stop);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that had already finished would send no further signal, and the loop would wait for
    // ever.
    if (!reply->isFinished())
        loop.exec();

    const QByteArray text = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    // Tells a failed request from a successful but empty answer, since both return empty text.
    m_requestSucceeded = reply->error() == QNetworkReply::NoError;
    delete reply;
    return text;
}

void TCmAutoUpdateWarning::CheckForUpdate()
{
    // Without the updater nothing could be installed, so the feed is not even asked.
    if (!QFileInfo(ProgramFolder + orv::platformFileName(updaterName)).isFile())
        return;
    m_reply.clear();
    m_reply = fetch();
    if (m_reply.isEmpty())
        return;
    const std::optional<QList<UpdateFeedEntry>> entries = ReadUpdateFeed(m_reply);
    if (!entries)
        return;
    for (const UpdateFeedEntry &entry : *entries) {
        // The first entry that passes wins and ends the search: if 1.3 and then 1.5 are listed for
        // this module and both are newer, 1.3 is offered.
        if (!entry.versao.isEmpty() && entry.codigo == ModuleId && IsNewerVersion(entry.executavel, entry.versao)) {
            offer(entry.versao);
            return;
        }
    }
}

void TCmAutoUpdateWarning::offer(const QString &version)
{
    orv::MessageRequest question;
    question.caption = QStringLiteral("Aviso para atualização automática");
    question.text = QStringLiteral("Uma nova versão (") + version
                    + QStringLiteral(") deste software está disponivel para download.\rDeseja atualizar agora?");
    question.icon = orv::MessageIcon::Question;
    question.buttons = orv::MessageButtons::YesNo;
    // Anything but Yes declines, including the Cancel that the requests return once the
    // application is ending.
    if (ShowMessage(question) != orv::IdYes)
        return;

    orv::MessageRequest closing;
    closing.caption = QStringLiteral("Aviso de encerramento de sistema");
    closing.text = QStringLiteral("O sistema será encerrado agora para atualização automática.");
    closing.icon = orv::MessageIcon::Warning;
    ShowMessage(closing);
    // The program ends whether or not the shell started the updater.
    RunElevated(ProgramFolder + orv::platformFileName(updaterName));
    // The flag may be absent. When set, it takes effect only after the job's thread has finished
    // and its end handler quits the program.
    if (TerminateFlag)
        *TerminateFlag = true;
}
