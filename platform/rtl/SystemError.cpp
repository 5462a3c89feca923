/*
 * Keeps one error code per thread and turns codes or errno values into user messages through a
 * single table. systemErrorMessage searches it by code and fileErrorMessage by errno; neither
 * reads or changes the stored code.
 */
#include "platform/rtl/SystemError.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace orv {

namespace {

// Thread-local, so a failure in one thread cannot overwrite the code another is about to read.
thread_local quint32 t_lastError = ErrorSuccess;

struct Message
{
    quint32 code;
    const char16_t *text;
    // Slots not filled in stay 0, which fileErrorMessage must not take for a match.
    std::array<int, 3> errnos = {};   // the errors of a file operation that are this one
};

// Both lookups stop at the first matching row, so an errno belongs in one row only. ENOENT stands
// with the path message, so a missing file reads as a missing path in fileErrorMessage.
constexpr Message MessageTable[] = {
    {ErrorSuccess, u"A operação foi concluída com êxito."},
    {ErrorFileNotFound, u"O sistema não pode encontrar o arquivo especificado."},
    {ErrorPathNotFound, u"O sistema não pode encontrar o caminho especificado.", {ENOENT, ENOTDIR}},
    {ErrorAccessDenied, u"Acesso negado.", {EACCES, EPERM, EISDIR}},
    {ErrorWriteProtect, u"A mídia está protegida contra gravação.", {EROFS}},
    {ErrorDiskFull, u"Não há espaço suficiente no disco.", {ENOSPC, EDQUOT, EFBIG}},
    {ErrorInvalidName, u"A sintaxe do nome do arquivo, do nome do diretório ou do rótulo do volume está incorreta."},
    {ErrorFilenameExcedRange, u"O nome do arquivo ou a extensão é muito grande.", {ENAMETOOLONG}},
    {ErrorServiceAlreadyRunning, u"Uma instância do serviço já está em execução."},
    {ErrorServiceDoesNotExist, u"O serviço especificado não existe como serviço instalado."},
    {ErrorServiceNotActive, u"O serviço não foi iniciado."},
    {ErrorServiceExists, u"O serviço especificado já existe."},
    {ErrorIoDevice, u"A solicitação não pôde ser executada por causa de um erro de dispositivo de E/S.", {EIO}},
    {RpcServerUnavailable, u"O servidor RPC não está disponível."},
};

} // namespace

quint32 lastSystemError()
{
    return t_lastError;
}

void setLastSystemError(quint32 code)
{
    t_lastError = code;
}

QString systemErrorMessage(quint32 code)
{
    for (const Message &m : MessageTable) {
        if (m.code == code)
            return QString::fromUtf16(m.text);
    }
    return QString();
}

QString fileErrorMessage(int error)
{
    for (const Message &m : MessageTable) {
        // Without the test for 0, an error of 0 would match the padding of the first row and read
        // as success; it goes to strerror instead.
        if (error != 0 && std::find(m.errnos.begin(), m.errnos.end(), error) != m.errnos.end())
            return QString::fromUtf16(m.text);
    }
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace orv
