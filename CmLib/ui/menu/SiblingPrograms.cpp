/*
 * Finds which other programs of the family the user can switch to. Each of the user's module ids
 * is matched with its table row and then with a file in the program folder, and those that pass
 * both are listed in the order of the ids.
 */
#include "CmLib/ui/menu/SiblingPrograms.h"

#include "CmLib/core/framework/OrvVars.h"
#include "platform/process/PlatformFileName.h"
#include "platform/rtl/StrConvert.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace orv::ui {

QString siblingProgramFile(const TOrvModuleData &row, const QString &programFolder)
{
    if (row.ExeName.isEmpty())
        return {};
    const QString file = QDir(programFolder).filePath(orv::platformFileName(row.ExeName));
    // A folder of that name does not count as the program.
    return QFileInfo(file).isFile() ? file : QString();
}

QList<SiblingProgram> siblingPrograms(const QStringList &userModules, const QString &programFolder,
                                      const QString &ownFileName)
{
    QList<SiblingProgram> programs;
    for (const QString &text : userModules) {
        // Text that is not a number becomes 0 and is dropped by the next check.
        const int id = orv::strToIntDef(text, 0);
        // Ids outside the table (0 among them) have no row to offer.
        if (!TOrvModuleTable::HasRow(id))
            continue;
        const TOrvModuleData &row = OrvModules[id];
        const QString file = siblingProgramFile(row, programFolder);
        // Compares bare file names, so ownFileName must come without its folder.
        if (file.isEmpty() || QFileInfo(file).fileName() == ownFileName)
            continue;
        programs.append({id, row.DisplayName, file});
    }
    return programs;
}

} // namespace orv::ui
