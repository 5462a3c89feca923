/*
 * Passes each line on as it comes and keeps it, then encodes the kept lines in one go when the log
 * file is written.
 */
#include "conduit/ConduitLog.h"

#include "components/pfg/VodaComponent.h"

#include "CmLib/core/framework/OrvException.h"
#include "platform/rtl/SaveFile.h"
#include "platform/rtl/Windows1252.h"

namespace orv::voda {

void ConduitLog::line(const QString &text)
{
    WriteConduitLog(text, TpfgVodaComponent::PlainText, false);
    FindVodaComponent()->LogStatus(text);
    // Added last, so a line whose logging or display raises does not reach log.txt.
    m_lines << text;
}

void ConduitLog::save(const QString &path) const
{
    QByteArray bytes;
    for (const QString &l : m_lines)
        bytes += orv::toWindows1252(l) + "\r\n";
    QString reason;
    if (!orv::saveFile(path, bytes, &reason))
        OrvRaise(QStringLiteral("Não foi possível gravar o log da sincronização em %1: %2").arg(path, reason));
}

} // namespace orv::voda
