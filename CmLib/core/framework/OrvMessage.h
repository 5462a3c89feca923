#pragma once

#include "CmLib/core/framework/EnumSet.h"

#include <QtCore/QString>

#include <cstdint>

enum class TOrvDlgType : std::uint8_t { dtNone, dtInformation, dtWarning, dtError, dtConfirmation };
enum class TOrvDlgButton : std::uint8_t { dbYes, dbNo, dbOK, dbCancel, dbRetry };
using TOrvDlgTypes = orv::EnumSet<TOrvDlgType>;
using TOrvDlgButtons = orv::EnumSet<TOrvDlgButton>;

// The framework's message box, captioned "Orv Solutions". Answers the button pressed as the
// system reports it (1 OK, 2 Cancel, 4 Retry, 6 Yes, 7 No), or -1 when the type is not among
// those to show. {dtNone} as ShowTypes means every type; a confirmation is always shown.
// With RaiseOnError an error is raised instead of shown: EOrvException with the text when it
// would be shown, else the silent orv::Abort. Buttons without OK, Retry or both Yes and No
// raise EOrvException "Invalid TOrvDlgButtons param to OrvMessage".
int OrvMessage(const QString &text, TOrvDlgType type, TOrvDlgButtons buttons, TOrvDlgButton defaultButton,
               TOrvDlgTypes showTypes = {TOrvDlgType::dtNone}, bool raiseOnError = false);
