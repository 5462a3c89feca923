/*
 * Judges by the version stored in the sibling program's file whether this program can work with
 * it.
 */
#include "app/main/EntryProduct.h"

#include "CmLib/core/framework/OrvVersionText.h"
#include "platform/process/PlatformFileName.h"

#include <QtCore/QFileInfo>

namespace {

constexpr char16_t firstCompatibleVersion[] = u"1.0.0.10";

} // namespace

bool EntryProduct::IsEntryProductCompatible(const QString &programFolder)
{
    const QString program = programFolder + orv::platformFileName(u"Merindo.exe");
    return QFileInfo(program).isFile()
           && !IsNewerVersionText(QString::fromUtf16(firstCompatibleVersion), GetFileVersionText(program));
}

QString EntryProduct::IncompatibleMessage()
{
    return QStringLiteral("A versão do módulo Dudevovod Ezad não é compatível com esse sistema.\n"
                          "Atualize o módulo Dudevovod Ezad e tente novamente.");
}
