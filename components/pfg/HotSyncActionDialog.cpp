/*
 * Shows the modal choice of a sync action: Execute copies the dialog's settings into a form, runs
 * it, and takes the choice back if accepted.
 */
#include "components/pfg/HotSyncActionDialog.h"
#include "components/pfg/HotSyncActionOptions.h"

namespace {

QString captionOr(const QString &caption, const QString &fallback)
{
    // A caption of blanks alone counts as empty; any other is kept untrimmed.
    return caption.trimmed().isEmpty() ? fallback : caption;
}

} // namespace

bool TpfgHotSyncActionDialog::Execute()
{
    TpfgHotSyncActionOptions form;
    for (int i = 0; i < TpfgHotSyncActionOptions::kOptionCount; ++i)
        form.SetActionEnabled(i, ActionEnabled[i]);
    form.SetActionIndex(ActionIndex);
    form.groupCaption += ConduitName.isEmpty() ? QStringLiteral("Untitled") : ConduitName;
    // Without a handler, the form's data fields keep their defaults.
    if (OnBtnDataClick) {
        form.onData = OnBtnDataClick;
        form.dataCaption = captionOr(BtnDataCaption, QStringLiteral("Data settings"));
    }
    if (OnBtnAboutClick) {
        form.onAbout = OnBtnAboutClick;
        form.aboutCaption = captionOr(BtnAboutCaption, QStringLiteral("About"));
    }
    // On cancel, ActionIndex and SetAsDefault stay unchanged.
    if (!form.ShowModal())
        return false;
    ActionIndex = form.GetActionIndex();
    SetAsDefault = form.setAsDefault;
    return true;
}
