#include "conduit/ConduitLog.h"

#include "components/pfg/VodaComponent.h"

#include "CmLib/core/framework/OrvException.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QSaveFile>

namespace orv::voda {

void ConduitLog::line(const QString &text)
{
    WriteConduitLog(text, TpfgVodaComponent::PlainText, false);
    FindVodaComponent()->LogStatus(text);
    m_lines << text;
}

void ConduitLog::save(const QString &path) const
{
    QSaveFile file(path);
    QByteArray bytes;
    for (const QString &l : m_lines)
        bytes += orv::toWindows1252(l) + "\r\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        OrvRaise(QStringLiteral("Não foi possível gravar o log da sincronização em %1").arg(path));
}

} // namespace orv::voda
