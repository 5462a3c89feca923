#pragma once

#include <QtCore/QString>

namespace orv {

// Where the file dialogs (save, open, print to a file) open: in the folder of the last file
// the user saved, opened or printed to during this run, else in the user's documents folder
// (the home folder when there is none); never in the folder the program was started from.
QString dialogFolder();

// The user chose this file in a file dialog and it worked: the next dialog opens in its
// folder. A save says so once the file is written, so that a folder where the save failed
// (a full disk) is not offered again.
void rememberDialogFolder(const QString &chosenFile);

} // namespace orv
