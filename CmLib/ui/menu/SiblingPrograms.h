#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

struct TOrvModuleData;

namespace orv::ui {

// A program of the family that the "Módulos" menu offers.
struct SiblingProgram
{
    int ModuleId = 0;
    QString DisplayName;
    QString FileName;   // the program file, folder included
};

// The program file of a product-table row in the folder, under its Linux name; empty for a
// row that names no program, or whose program is not a file there.
QString siblingProgramFile(const TOrvModuleData &row, const QString &programFolder);

// The programs the user may switch to, in the order of the user's modules (one module id per
// text; a text that is no number is module 0): the modules with a product-table row whose
// program lies in the program folder and is not the running program itself (the name
// compared with its case).
QList<SiblingProgram> siblingPrograms(const QStringList &userModules, const QString &programFolder,
                                      const QString &ownFileName);

} // namespace orv::ui
