#include "CmLib/core/framework/OrvRun.h"

#include "CmLib/core/framework/OrvMessage.h"
#include "CmLib/core/framework/ProgramLog.h"
#include "platform/process/GuiPlatform.h"
#include "platform/process/RunAndWait.h"
#include "platform/process/ShellOpener.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTimer>

#include <utility>

namespace {

QSet<QString> &addressesUnderWay()
{
    static QSet<QString> addresses;
    return addresses;
}

// A try at opening an address, under way until it settles: when the desktop answers or
// OrvOpenURLAnswerWait passes. Lives with the application object, on its thread.
class UrlTry : public QObject
{
public:
    UrlTry(const QString &url, std::function<void()> settled)
        : QObject(QCoreApplication::instance())
        , m_url(url)
        , m_settled(std::move(settled))
    {
        addressesUnderWay().insert(m_url);
        QTimer::singleShot(OrvOpenURLAnswerWait, this, [this] { settle(); });
    }
    ~UrlTry() override
    {
        if (!m_done)
            addressesUnderWay().remove(m_url);
    }

    void settle()
    {
        if (std::exchange(m_done, true))
            return;
        addressesUnderWay().remove(m_url);
        deleteLater();
        if (m_settled)
            m_settled();
    }

private:
    QString m_url;
    std::function<void()> m_settled;
    bool m_done = false;
};

} // namespace

std::uint32_t OrvRunAndWait(const QString &commandLine, std::uint16_t)
{
    return orv::runAndWait(commandLine);
}

void OrvOpenURL(const QString &address, std::function<void()> settled)
{
    // The test is for "http" anywhere, with its case, as the callers rely on.
    const QString url = address.contains(u"http") ? address : u"http://" + address;
    QPointer<UrlTry> attempt;
    if (orv::onApplicationThread()) {
        if (addressesUnderWay().contains(url)) {
            if (settled)
                settled();
            return;
        }
        attempt = new UrlTry(url, std::move(settled));
    } else if (settled) {
        settled();   // no event loop here to hear the desktop's answer
    }
    const auto failed = [url, attempt](const orv::ToolFailure &failure) {
        if (!failure.said.isEmpty())
            orv::writeProgramLog(QStringLiteral("Endereço %1 não aberto: %2").arg(url, failure.said));
        if (attempt)
            attempt->settle();
        OrvMessage(QStringLiteral("Não foi possível abrir o endereço\n%1\n%2").arg(url, failure.reason), TOrvDlgType::dtError,
                   {TOrvDlgButton::dbOK}, TOrvDlgButton::dbOK);
    };
    orv::openUrl(url, failed, [attempt] {
        if (attempt)
            attempt->settle();
    });
}
