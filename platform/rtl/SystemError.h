#pragma once

#include <QtCore/QString>

namespace orv {

// The system error codes the stand-ins answer, with the Windows numbers callers know.
enum SystemErrorCode : quint32 {
    ErrorSuccess = 0,
    ErrorFileNotFound = 2,
    ErrorPathNotFound = 3,
    ErrorAccessDenied = 5,
    ErrorWriteProtect = 19,
    ErrorDiskFull = 112,
    ErrorInvalidName = 123,
    ErrorFilenameExcedRange = 206,
    ErrorServiceAlreadyRunning = 1056,
    ErrorServiceDoesNotExist = 1060,
    ErrorServiceNotActive = 1062,
    ErrorServiceExists = 1073,
    ErrorIoDevice = 1117,
    RpcServerUnavailable = 1722,
};

// The calling thread's last system error, as GetLastError keeps it: set by each failing
// call of a stand-in, left alone by a successful one.
quint32 lastSystemError();
void setLastSystemError(quint32 code);

// The system's message for a code, from its message table (Portuguese, as on the office's
// Windows); empty for a code the table does not hold.
QString systemErrorMessage(quint32 code);

// Why a file operation failed, for the user: the message of the Windows error that answers
// to the errno (a full disk, a file size limit and a quota all read "Não há espaço suficiente
// no disco."), or the system's own text for one no Windows error answers to.
QString fileErrorMessage(int error);

} // namespace orv
