/*
 * Answers the conduit's windows from scripted answers. Each presenter describes its window as one
 * text, fetches the answer through answerTo and translates it into the result the real window
 * would give.
 */
#include "conduit/AnswerFilePresenters.h"

#include "components/pfg/HotSyncActionOptions.h"
#include "platform/zaza-desktop/scripting/ScriptedAnswers.h"

#include "CmLib/core/framework/OrvException.h"

namespace orv::voda {
namespace {

QString answerTo(const QString &window, const QString &shown)
{
    const std::optional<QString> answer = zaza::ScriptedAnswers::take(window, shown);
    if (!answer)
        OrvRaise(QStringLiteral("Nenhuma resposta para a janela %1: %2").arg(window, shown));
    // Outer blanks go, so the comparisons below can be exact.
    return answer->trimmed();
}

} // namespace


int AnswerFileMessagePresenter::present(const MessageRequest &request)
{
    static const QList<std::pair<QString, int>> kNames = {
        {QStringLiteral("ok"), IdOk}, {QStringLiteral("cancel"), IdCancel}, {QStringLiteral("abort"), IdAbort},
        {QStringLiteral("retry"), IdRetry}, {QStringLiteral("ignore"), IdIgnore}, {QStringLiteral("yes"), IdYes},
        {QStringLiteral("no"), IdNo}};
    const QString answer = answerTo(QStringLiteral("message"), request.caption + QStringLiteral(": ") + request.text).toLower();
    for (const auto &[name, id] : kNames)
        if (answer == name)
            return id;
    // An answer that is no button name is taken as an id, unchecked; if it is no number either,
    // the request's default stands.
    bool ok = false;
    const int id = answer.toInt(&ok);
    return ok ? id : request.defaultAnswer();
}

std::optional<int> chooseCourierFromAnswers(const QStringList &lines)
{
    const QString answer = answerTo(QStringLiteral("SelPortador"), lines.join(QStringLiteral(" | ")));
    bool ok = false;
    const int line = answer.toInt(&ok);
    // Cancel, other words and lines out of range all mean no choice; with five lines, "3" gives
    // index 2.
    if (!ok || line < 1 || line > lines.size())
        return std::nullopt;
    return line - 1;
}

bool showHotSyncActionFromAnswers(TpfgHotSyncActionOptions &form)
{
    QStringList shown{form.groupCaption};
    // Lists each option by number, with "-" when disabled and "*" when checked: "0* 1- 2".
    for (int i = 0; i < TpfgHotSyncActionOptions::kOptionCount; ++i)
        shown << QStringLiteral("%1%2%3").arg(i).arg(form.enabled[i] ? QString() : QStringLiteral("-"))
                     .arg(form.checked == i ? QStringLiteral("*") : QString());
    const QStringList answer = answerTo(QStringLiteral("HotSyncAction"), shown.join(u' ')).split(u' ', Qt::SkipEmptyParts);
    // An empty answer counts as cancel; the comparison is case-sensitive.
    if (answer.value(0) != u"ok")
        return false;
    bool ok = false;
    const int option = answer.value(1).toInt(&ok);
    // A missing, unknown or disabled option leaves the checked one as it was, and the window is
    // still accepted.
    if (ok && option >= 0 && option < TpfgHotSyncActionOptions::kOptionCount && form.enabled[option])
        form.checked = option;
    form.setAsDefault = answer.contains(QStringLiteral("default"));
    return true;
}

} // namespace orv::voda
