/*
 * Swaps a program file for its unpacked download by renames, so that the old file can return. The
 * order is unpack, swap, verify, then finish on success or rollback on failure; the destructor
 * only removes an unpacked file that did not get into place. m_backedUp and m_swapped record how
 * far this run came, and rollback undoes just that.
 */
#include "auto/ProgramFileReplacement.h"

#include "auto/Gzip.h"

#include "platform/fileversion/FileVersion.h"
#include "platform/rtl/Exception.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>

namespace {

[[noreturn]] void raise(const QString &message)
{
    throw orv::Exception(message);
}

constexpr QFile::Permissions NewProgramPermissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
    | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;   // 0755

} // namespace

ProgramFileReplacement::ProgramFileReplacement(QString source, QString destination, QString version)
    : m_source(std::move(source))
    , m_destination(std::move(destination))
    , m_version(std::move(version))
{
}

ProgramFileReplacement::~ProgramFileReplacement()
{
    if (!m_unpacked.isEmpty())
        QFile::remove(m_unpacked);
}

void ProgramFileReplacement::unpack()
{
    QFile source(m_source);
    if (!source.open(QIODevice::ReadOnly))
        raise(QStringLiteral("O arquivo baixado %1 não pôde ser aberto.").arg(m_source));
    // Created in the destination's own folder, so that swap can rename it without copying across
    // file systems. Automatic removal is off because the file must outlive this object; once its
    // name is in m_unpacked, the destructor deletes it after a failure.
    QTemporaryFile target(m_destination + u".XXXXXX.new");
    target.setAutoRemove(false);
    if (!target.open())
        raise(QStringLiteral("Não foi possível criar um arquivo em %1.").arg(QFileInfo(m_destination).path()));
    m_unpacked = target.fileName();
    const GzipResult result = Gunzip(source, &target);
    if (result == GzipResult::WriteFailed || !target.flush())
        raise(QStringLiteral("Não foi possível gravar %1 (disco cheio?).").arg(m_unpacked));
    if (result != GzipResult::Ok)
        raise(QStringLiteral("O arquivo baixado para %1 está corrompido.").arg(m_destination));
    target.close();
    const QFileInfo old(m_destination);
    if (!target.setPermissions(old.exists() ? old.permissions() : NewProgramPermissions))
        raise(QStringLiteral("Não foi possível dar as permissões do programa a %1.").arg(m_unpacked));
    source.close();
    // Removed only now: after a failure above, the download is still there.
    QFile::remove(m_source);
}

void ProgramFileReplacement::swap()
{
    // QFile::rename does not overwrite, so an old copy left here would make the backup fail.
    if (QFileInfo::exists(backup()) && !QFile::remove(backup()))
        raise(QStringLiteral("A cópia antiga %1 não pôde ser removida.").arg(backup()));
    if (QFileInfo::exists(m_destination)) {
        if (!QFile::rename(m_destination, backup()))
            raise(QStringLiteral("%1 não pôde ser renomeado para %2.").arg(m_destination, backup()));
        m_backedUp = true;
    }
    if (!QFile::rename(m_unpacked, m_destination))
        raise(QStringLiteral("O novo arquivo não pôde tomar o lugar de %1.").arg(m_destination));
    // Cleared so that the destructor does not look for a file that has moved.
    m_unpacked.clear();
    m_swapped = true;
}

void ProgramFileReplacement::verify() const
{
    // The exact text: a list that says 1.0.0.09 for a file of 1.0.0.9 fails.
    const auto version = orv::FileVersion::read(m_destination);
    if (!version || version->toString() != m_version)
        raise(QStringLiteral("Não foi possível atualizar."));
}

void ProgramFileReplacement::finish()
{
    if (m_backedUp && QFileInfo::exists(m_destination))
        QFile::remove(backup());
    // With both flags down, a later rollback does nothing.
    m_backedUp = false;
    m_swapped = false;
}

void ProgramFileReplacement::rollback()
{
    // Only a copy this run made: a stale one of an earlier run is not the old file.
    if (m_swapped && !m_backedUp)
        QFile::remove(m_destination);   // there was no old file: no wrong one stays either
    if (!m_backedUp || !QFileInfo::exists(backup()))
        return;
    // A new file already in place must go first, as rename will not overwrite it.
    QFile::remove(m_destination);
    QFile::rename(backup(), m_destination);
}
