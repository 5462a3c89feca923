#pragma once

#include <QtCore/QString>

// The protocol-entry program of the family (Merindo) whose protocols this program works with:
// it must lie in the program's folder at version 1.0.0.10 or later.
namespace EntryProduct {

// Versions compare as their four numbers, so 1.0.1.0 is newer than 1.0.0.10. A missing
// program, or one without version information, is not compatible.
bool IsEntryProductCompatible(const QString &programFolder);

// What "Definir Entrega..." says when it is not.
QString IncompatibleMessage();

} // namespace EntryProduct
