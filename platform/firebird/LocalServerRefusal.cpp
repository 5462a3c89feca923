/*
 * Turns causes, system errors and the Firebird server's own output into the Portuguese sentences
 * shown to the user. text() is where they all end: it finds a cause's sentence in a table and
 * fills in its arguments. unwritableFolder() picks the cause from an errno value, and
 * serverReason() gets there by a longer way, from a phrase in the server's output to an errno
 * value and then through unwritableFolder(). Nothing is kept between calls; the answers depend on
 * the arguments, the constant tables and what the file system and the user database say at that
 * moment.
 */
#include "platform/firebird/LocalServerRefusal.h"

#include "platform/rtl/SystemError.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace orv {

namespace {

// One row of the table that text() searches.
struct Sentence {
    LocalServerRefusal::Cause cause;
    // Holds the markers %1, %2 and so on, which have to match the arguments that callers pass for
    // this cause.
    const char16_t *text;
};

// Rows are found by their cause, not by position, so their order is free. A cause without a row
// would give an empty sentence. A marker may stand twice in one sentence, as %1 does beside chmod,
// and a single argument fills both places.
constexpr Sentence sentences[] = {
    {LocalServerRefusal::ServerNotInstalled,
     u"O servidor Firebird (/usr/sbin/firebird) não está instalado: instale o pacote firebird3.0-server "
     u"(sudo apt-get install firebird3.0-server) e abra o programa de novo."},
    {LocalServerRefusal::KeeperMissing,
     u"O programa %1, que inicia o servidor do banco de dados, não foi encontrado: instale este programa de novo."},
    {LocalServerRefusal::KeeperNotStarted,
     u"O programa %1, que inicia o servidor do banco de dados, não pôde ser executado (%2): instale este programa "
     u"de novo."},
    {LocalServerRefusal::FolderReadOnly,
     u"A pasta %1 está num sistema de arquivos somente leitura: permita a gravação nela ou escolha outra pasta de "
     u"bloqueio em FIREBIRD_LOCK."},
    {LocalServerRefusal::FolderNotWritable,
     u"Este usuário não tem permissão para gravar na pasta %1: dê a ele essa permissão ou escolha outra pasta de "
     u"bloqueio em FIREBIRD_LOCK."},
    {LocalServerRefusal::FolderOfAnotherUser,
     u"A pasta %1 pertence ao usuário %2, que poderia trocar nela o servidor do banco de dados por outro: peça a %2 "
     u"(ou ao administrador) que a apague, ou escolha uma pasta de bloqueio só sua em FIREBIRD_LOCK."},
    {LocalServerRefusal::FolderWritableByOthers,
     u"Outros usuários podem gravar na pasta de bloqueio %1 e poderiam trocar nela o servidor do banco de dados por "
     u"outro: tire deles essa permissão (chmod go-w %1) ou escolha outra pasta de bloqueio em FIREBIRD_LOCK."},
    {LocalServerRefusal::FolderAboveOfAnotherUser,
     u"A pasta %1, acima da pasta de bloqueio, pertence ao usuário %2, que poderia trocar a pasta de bloqueio por "
     u"outra: escolha em FIREBIRD_LOCK uma pasta de bloqueio fora dela."},
    {LocalServerRefusal::FolderAboveWritableByOthers,
     u"Outros usuários podem gravar na pasta %1, acima da pasta de bloqueio, e poderiam trocar a pasta de bloqueio "
     u"por outra: tire deles essa permissão (chmod go-w %1) ou escolha em FIREBIRD_LOCK uma pasta de bloqueio fora "
     u"dela."},
    {LocalServerRefusal::FolderOpenToOthers,
     u"A pasta %1 não é só deste usuário (outro usuário poderia ler ou trocar o endereço do servidor do banco de "
     u"dados): apague-a ou escolha outra pasta de bloqueio em FIREBIRD_LOCK."},
    {LocalServerRefusal::FolderNotMade,
     u"Não foi possível gravar na pasta %1 (%2): corrija-a ou escolha outra pasta de bloqueio em FIREBIRD_LOCK."},
    {LocalServerRefusal::NotAFolder,
     u"%1 é um arquivo, não uma pasta: tire-o de lá ou escolha outra pasta de bloqueio em FIREBIRD_LOCK."},
    {LocalServerRefusal::NotAFolderOfAnotherUser,
     u"%1 é um arquivo do usuário %2, não uma pasta, e só ele ou o administrador podem apagá-lo: peça a um deles "
     u"que o apague ou escolha outra pasta de bloqueio em FIREBIRD_LOCK."},
    {LocalServerRefusal::DiskFull,
     u"Não há espaço livre no disco da pasta %1: libere espaço nesse disco ou escolha outra pasta de bloqueio em "
     u"FIREBIRD_LOCK."},
    {LocalServerRefusal::NoFileLocks,
     u"A pasta %1 não aceita bloqueios de arquivo: escolha outra pasta de bloqueio em FIREBIRD_LOCK."},
    {LocalServerRefusal::NoAnswerAtStart,
     u"O servidor não respondeu em %1 segundos ao iniciar: feche os programas que usam o banco de dados e tente "
     u"de novo."},
    {LocalServerRefusal::NoAnswer,
     u"O servidor local do banco de dados não responde (está parado ou travado): encerre o programa "
     u"orv-local-server deste usuário, que o mantém, e abra o programa de novo, que outro servidor será iniciado."},
    {LocalServerRefusal::NoAnswerInUse,
     u"O servidor local do banco de dados não responde, mas outros programas deste usuário (%1) estão conectados a "
     u"ele: tente de novo em instantes; se continuar, feche esses programas e abra este de novo, que outro servidor "
     u"será iniciado."},
    {LocalServerRefusal::ProgramStopped,
     u"O programa %1 deste usuário (processo %2) está parado (por um depurador ou uma sessão suspensa) e retém o "
     u"servidor do banco de dados: continue-o (kill -CONT %2) e tente de novo."},
    {LocalServerRefusal::ServerStopped,
     u"O servidor do banco de dados deste usuário (o programa firebird, processo %1) está parado (por um depurador ou "
     u"uma sessão suspensa) e não responde: continue-o (kill -CONT %1) e tente de novo."},
    {LocalServerRefusal::LockHeld,
     u"O programa %1 deste usuário (processo %2) retém o servidor do banco de dados há mais de %3 segundos: tente de "
     u"novo em instantes."},
    {LocalServerRefusal::LockHeldByAnother,
     u"Outro programa retém o servidor do banco de dados há mais de %1 segundos: tente de novo em instantes."},
    {LocalServerRefusal::FloodedByUser,
     u"O servidor do banco de dados deste usuário não responde porque o usuário %1 mantém %2 conexões abertas com ele: "
     u"peça a %1 (ou ao administrador) que as encerre e tente de novo."},
    {LocalServerRefusal::ServerPortTaken,
     u"Outro programa tomou a porta do servidor do banco de dados enquanto ele iniciava: tente de novo."},
    {LocalServerRefusal::NoFreePort,
     u"Nenhuma porta de 127.0.0.1 está livre para o servidor do banco de dados (a rede local deste computador está "
     u"desligada ou todas as portas estão em uso): feche programas que usam a rede e tente de novo; se repetir, "
     u"avise o administrador do computador."},
    {LocalServerRefusal::UnencryptedLine,
     u"Outro programa atende na porta do servidor local do banco de dados (127.0.0.1:%1) e não protege a "
     u"conexão: nenhum comando foi enviado a ele. Tente de novo; se repetir, avise o administrador do computador."},
    {LocalServerRefusal::ServerReasonFile,
     u"O servidor Firebird não iniciou, e o motivo que ele deu está no arquivo %1: corrija o que ele aponta e "
     u"tente de novo."},
    {LocalServerRefusal::KeeperReasonFile,
     u"O servidor do banco de dados não pôde ser iniciado, e o motivo está no arquivo %1: corrija o que ele aponta "
     u"e tente de novo."},
};

// What the server writes when it cannot start, and the system error it tells.
struct ServerWords {
    // Looked for as it stands, upper and lower case told apart, anywhere in the server's output.
    const char *phrase;
    int error;
};

// Tried from the top, and the first phrase found decides: output with both "No space left on
// device" and "Permission denied" is told as a full disk.
constexpr ServerWords serverWords[] = {
    {"Read-only file system", EROFS},
    {"No space left on device", ENOSPC},
    {"Disk quota exceeded", EDQUOT},
    {"Permission denied", EACCES},
    {"Address already in use", EADDRINUSE},
};

// Below this the server cannot make its security database and lock files.
constexpr unsigned long long fullBelow = 4ull * 1024 * 1024;

// The folder's owner when another user, else empty.
QString ownerOf(const QString &path)
{
    // Empty also when the folder cannot be looked at, so the caller then speaks of a missing
    // permission and names no owner.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || info.st_uid == ::getuid())
        return {};
    return LocalServerRefusal::userName(info.st_uid);
}

} // namespace

QString LocalServerRefusal::text(Cause cause, const QStringList &arguments)
{
    for (const Sentence &sentence : sentences) {
        if (sentence.cause != cause)
            continue;
        // Each arg() call replaces the lowest marker still left, so the list must be in marker
        // order. For ProgramStopped with {"abc", "41"}, the first call puts abc in %1 and the
        // second puts 41 in both places of %2.
        QString result = QString::fromUtf16(sentence.text);
        for (const QString &argument : arguments)
            result = result.arg(argument);
        return result;
    }
    return {};
}

QString LocalServerRefusal::unwritableFolder(const QString &folder, int error)
{
    switch (error) {
    // No error to go by, so the file system is asked. An empty answer means that it could not be
    // asked, or that it is writable and has room.
    case 0: {
        struct statvfs system {};
        if (::statvfs(QFile::encodeName(folder).constData(), &system) != 0)
            return {};
        if (system.f_flag & ST_RDONLY)
            return text(FolderReadOnly, {folder});
        // f_bavail counts the blocks open to ordinary users, in units of f_frsize. With units of
        // 4096 bytes the limit is 1024 blocks: 1023 count as full, 1024 do not. The cast keeps the
        // product from overflowing where these fields are 32 bits wide.
        if (static_cast<unsigned long long>(system.f_bavail) * system.f_frsize < fullBelow)
            return text(DiskFull, {folder});
        return {};
    }
    case EROFS:
        return text(FolderReadOnly, {folder});
    case EACCES:
    case EPERM: {
        // The same error calls for different advice: in one's own folder the user can change the
        // permission, in another user's folder he has to ask the owner.
        const QString owner = ownerOf(folder);
        return owner.isEmpty() ? text(FolderNotWritable, {folder}) : text(FolderOfAnotherUser, {folder, owner});
    }
    case ENOSPC:
    case EDQUOT:
        return text(DiskFull, {folder});
    case ENOTDIR:
        return text(NotAFolder, {folder});
    // Errors without a sentence of their own still reach the user, through the system's message in
    // %2.
    default:
        return text(FolderNotMade, {folder, fileErrorMessage(error)});
    }
}

QString LocalServerRefusal::anotherUsersFolder(const QString &folder, uid_t owner)
{
    return text(FolderOfAnotherUser, {folder, userName(owner)});
}

QString LocalServerRefusal::notAFolder(const QString &path, uid_t owner)
{
    // Only the owner is compared here; that the path is not a folder is for the caller to have
    // found out.
    if (owner == ::geteuid())
        return text(NotAFolder, {path});
    return text(NotAFolderOfAnotherUser, {path, userName(owner)});
}

QString LocalServerRefusal::userName(uid_t user)
{
    // getpwuid_r puts the strings of the entry in this buffer, so the name has to be copied into a
    // QString before returning.
    char buffer[1024];
    passwd entry {};
    passwd *found = nullptr;
    // A user without an entry is no error for getpwuid_r: it returns 0 and leaves found null.
    // Then, as when the call fails, the number stands for the name, such as "1001".
    if (::getpwuid_r(user, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(user);
}

QString LocalServerRefusal::floodedBy(uid_t user, int connections)
{
    return text(FloodedByUser, {userName(user), QString::number(connections)});
}

QString LocalServerRefusal::serverReason(const QString &words, const QString &reasonFile)
{
    for (const ServerWords &known : serverWords) {
        if (!words.contains(QLatin1String(known.phrase)))
            continue;
        // A taken port has nothing to do with a folder, so it is answered before one is looked
        // for. The folder of the reason file is the fallback when no line names a path.
        if (known.error == EADDRINUSE)
            return text(ServerPortTaken);
        // The engine names the file or folder it failed on in a line of its own ("-/path").
        QString folder = QFileInfo(reasonFile).absolutePath();
        for (const QString &line : words.split(u'\n')) {
            if (line.startsWith(QLatin1String("-/"))) {
                // "-/srv/lock/" loses its dash and then its last slash, giving "/srv/lock"; "-/"
                // stays "/", which the size check protects.
                folder = line.mid(1).trimmed();
                if (folder.size() > 1 && folder.endsWith(u'/'))
                    folder.chop(1);
                // Only the first such line counts.
                break;
            }
        }
        // The errors that get here are never 0, so the sentence is not empty.
        return unwritableFolder(folder, known.error);
    }
    // No known phrase: the user is sent to the file to read the reason there.
    return text(ServerReasonFile, {reasonFile});
}

} // namespace orv
