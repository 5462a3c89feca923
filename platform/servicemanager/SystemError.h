#pragma once

#include <QtCore/QString>

namespace orv {

// The system error codes the stand-ins answer, with the Windows numbers callers know.
enum SystemErrorCode : quint32 {
    ErrorSuccess = 0,
    ErrorFileNotFound = 2,
    ErrorAccessDenied = 5,
    ErrorInvalidName = 123,
    ErrorServiceAlreadyRunning = 1056,
    ErrorServiceDoesNotExist = 1060,
    ErrorServiceNotActive = 1062,
    ErrorServiceExists = 1073,
    RpcServerUnavailable = 1722,
};

// The calling thread's last system error, as GetLastError keeps it: set by each failing
// call of a stand-in, left alone by a successful one.
quint32 lastSystemError();
void setLastSystemError(quint32 code);

// The system's message for a code, from its message table (Portuguese, as on the office's
// Windows); empty for a code the table does not hold.
QString systemErrorMessage(quint32 code);

} // namespace orv
