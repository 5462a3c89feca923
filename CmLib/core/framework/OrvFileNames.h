#pragma once

#include <QtCore/QString>

// The file-name part of a path without its last extension ("a.tar.gz" gives "a.tar").
QString OrvExtractFileNameNoExt(const QString &path);

// Every name is accepted: the configuration asks before it opens its file.
bool OrvIsValidFileName(const QString &path);

// The path with a path delimiter at its end.
QString OrvIncludeTrailingDelimiter(const QString &path);
