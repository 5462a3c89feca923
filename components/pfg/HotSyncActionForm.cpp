#include "HotSyncActionForm.h"

#include "Exception.h"

namespace {

TpfgHotSyncActionForm::Presenter &presenter()
{
    static TpfgHotSyncActionForm::Presenter installed;
    return installed;
}

void checkIndex(int index)
{
    if (index < 0 || index >= TpfgHotSyncActionForm::kOptionCount)
        throw orv::Exception(QStringLiteral("Invalid index to ActionEnabled property"));
}

} // namespace

void TpfgHotSyncActionForm::SetActionEnabled(int index, bool on)
{
    checkIndex(index);
    enabled[index] = on;
}

int TpfgHotSyncActionForm::GetActionIndex() const
{
    return checked;
}

void TpfgHotSyncActionForm::SetActionIndex(int index)
{
    checkIndex(index);
    if (enabled[index]) {
        checked = index;
        return;
    }
    for (int i = 0; i < kOptionCount; ++i) {
        if (enabled[i]) {
            checked = i;
            return;
        }
    }
}

void TpfgHotSyncActionForm::InstallPresenter(Presenter p)
{
    presenter() = std::move(p);
}

bool TpfgHotSyncActionForm::ShowModal()
{
    return presenter() ? presenter()(*this) : false;
}
