/*
 * Turns the dialog type, button set and default button into one MessageRequest and hands it to
 * orv::showMessage. The button set is settled and checked before the decision to show or raise, so
 * a bad set raises even for a message that would have stayed hidden.
 */
#include "CmLib/core/framework/OrvMessage.h"

#include "CmLib/core/framework/Abort.h"
#include "CmLib/core/framework/MessagePresenter.h"
#include "CmLib/core/framework/OrvException.h"

using enum TOrvDlgType;
using enum TOrvDlgButton;

int OrvMessage(const QString &text, TOrvDlgType type, TOrvDlgButtons buttons, TOrvDlgButton defaultButton,
               TOrvDlgTypes showTypes, bool raiseOnError)
{
    // Only the exact set {dtNone} is widened; an empty set stays empty and lets confirmations
    // alone through.
    if (showTypes == TOrvDlgTypes{dtNone})
        showTypes = {dtInformation, dtWarning, dtError};

    orv::MessageRequest request;
    request.text = text;
    request.caption = QStringLiteral("Orv Solutions");
    // Stays false for dtNone, which therefore ends in -1 once its buttons pass the check.
    bool show = false;
    switch (type) {
    case dtInformation:
        request.icon = orv::MessageIcon::Information;
        show = showTypes.contains(dtInformation);
        break;
    case dtWarning:
        request.icon = orv::MessageIcon::Warning;
        show = showTypes.contains(dtWarning);
        break;
    case dtError:
        request.icon = orv::MessageIcon::Error;
        show = showTypes.contains(dtError);
        break;
    case dtConfirmation:
        request.icon = orv::MessageIcon::Question;
        show = true;
        // Only a confirmation fills in missing buttons; other types with none end in the
        // invalid-parameter error below.
        if (buttons.isEmpty())
            buttons = {dbYes, dbNo};
        break;
    case dtNone:
        break;
    }

    if (buttons.contains(dbRetry))
        buttons = {dbCancel, dbRetry};       // a retry always comes with cancel, alone

    // OK wins over Yes and No when a set mixes them. The default button counts from 0 in button
    // order: in YesNoCancel, No is 1 and Cancel is 2.
    if (buttons.contains(dbOK)) {
        request.buttons = buttons.contains(dbCancel) ? orv::MessageButtons::OkCancel : orv::MessageButtons::Ok;
        request.defaultButton = buttons.contains(dbCancel) && defaultButton == dbCancel ? 1 : 0;
    } else if (buttons.contains(dbRetry)) {
        request.buttons = orv::MessageButtons::RetryCancel;
        request.defaultButton = defaultButton == dbCancel ? 1 : 0;
    } else {
        if (!buttons.contains(dbYes) || !buttons.contains(dbNo))
            OrvRaise(QStringLiteral("Invalid TOrvDlgButtons param to OrvMessage"));
        const bool withCancel = buttons.contains(dbCancel);
        request.buttons = withCancel ? orv::MessageButtons::YesNoCancel : orv::MessageButtons::YesNo;
        if (defaultButton == dbNo)
            request.defaultButton = 1;
        else if (defaultButton == dbCancel && withCancel)
            request.defaultButton = 2;
    }

    if (raiseOnError && type == dtError) {
        if (show)
            OrvRaise(text);
        throw orv::Abort();
    }
    if (!show)
        return -1;
    return orv::showMessage(request);
}
