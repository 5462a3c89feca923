/*
 * Keeps one error code for each thread and finds message texts by a linear search of a fixed
 * table. The two are independent: asking for a message neither reads nor changes the stored code.
 */
#include "platform/servicemanager/SystemError.h"

namespace orv {

namespace {

// Each thread starts at success and sees only the codes set on itself.
thread_local quint32 t_lastError = ErrorSuccess;

struct Message
{
    quint32 code;
    const char16_t *text;
};

// The first entry with a matching code wins. Texts are read up to their terminating NUL, so they
// must stay plain literals.
constexpr Message MessageTable[] = {
    {ErrorSuccess, u"A operação foi concluída com êxito."},
    {ErrorFileNotFound, u"O sistema não pode encontrar o arquivo especificado."},
    {ErrorAccessDenied, u"Acesso negado."},
    {ErrorInvalidName, u"A sintaxe do nome do arquivo, do nome do diretório ou do rótulo do volume está incorreta."},
    {ErrorServiceAlreadyRunning, u"Uma instância do serviço já está em execução."},
    {ErrorServiceDoesNotExist, u"O serviço especificado não existe como serviço instalado."},
    {ErrorServiceNotActive, u"O serviço não foi iniciado."},
    {ErrorServiceExists, u"O serviço especificado já existe."},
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

} // namespace orv
