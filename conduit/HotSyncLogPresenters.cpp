/*
 * Answers at once, without waiting for anyone, the requests that would otherwise open a window.
 * Failures to log are swallowed in logLine, so the caller gets its answer even when there is
 * nothing to log through.
 */
#include "HotSyncLogPresenters.h"

#include "HotSyncActionOptions.h"
#include "VodaComponent.h"

namespace orv::voda {
namespace {

void logLine(const QString &text)
{
    try {
        WriteConduitLog(text, TpfgVodaComponent::PlainText, false);
    } catch (...) {
        // No component, no log: nothing more to tell.
    }
}

const QString kNoWindow = QStringLiteral("Sem janela para mostrar: ");

} // namespace

int HotSyncLogMessagePresenter::present(const MessageRequest &request)
{
    const QString shown = request.caption + u'\n' + request.text;
    // Caption "A" with text "b\nc" becomes three log entries: A, b and c.
    for (const QString &line : shown.split(u'\n'))
        logLine(line);
    return ConsoleMessagePresenter().present(request);
}

std::optional<int> chooseCourierWithoutWindow(const QStringList &)
{
    logLine(kNoWindow + QStringLiteral("Escolha o Portador; nenhum portador escolhido."));
    // ChooseCourier turns this into courier 0.
    return std::nullopt;
}

bool showHotSyncActionWithoutWindow(TpfgHotSyncActionOptions &form)
{
    logLine(kNoWindow + form.groupCaption);
    return false;
}

} // namespace orv::voda
