/*
 * Keeps the rules for the dialog's options without needing a window, and hands the showing to
 * whichever presenter was installed last.
 */
#include "components/pfg/HotSyncActionOptions.h"

#include "platform/rtl/Exception.h"

namespace {

TpfgHotSyncActionOptions::Presenter &presenter()
{
    // Created on first use, so a presenter can be installed even during static initialisation.
    static TpfgHotSyncActionOptions::Presenter installed;
    return installed;
}

void checkIndex(int index)
{
    if (index < 0 || index >= TpfgHotSyncActionOptions::kOptionCount)
        throw orv::Exception(QStringLiteral("Invalid index to ActionEnabled property"));
}

} // namespace

void TpfgHotSyncActionOptions::SetActionEnabled(int index, bool on)
{
    checkIndex(index);
    enabled[index] = on;
}

int TpfgHotSyncActionOptions::GetActionIndex() const
{
    return checked;
}

void TpfgHotSyncActionOptions::SetActionIndex(int index)
{
    checkIndex(index);
    if (enabled[index]) {
        checked = index;
        return;
    }
    // With option 0 disabled and 1 enabled, asking for 0 checks 1. With none enabled, checked
    // keeps its old value.
    for (int i = 0; i < kOptionCount; ++i) {
        if (enabled[i]) {
            checked = i;
            return;
        }
    }
}

void TpfgHotSyncActionOptions::InstallPresenter(Presenter p)
{
    presenter() = std::move(p);
}

bool TpfgHotSyncActionOptions::ShowModal()
{
    // The presenter gets this very object, so its changes reach the caller.
    return presenter() ? presenter()(*this) : false;
}
