/*
 * Works on path texts alone, with "/" as the delimiter, and never touches the disk.
 */
#include "CmLib/core/framework/OrvFileNames.h"

QString OrvExtractFileNameNoExt(const QString &path)
{
    // Without a "/" the index is -1, so the copy starts at 0. Cutting the directory first keeps a
    // dot in "/a.b/c" from counting as an extension; ".ini" gives an empty name.
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

bool OrvIsValidFileName(const QString &)
{
    return true;
}

// An empty path becomes "/".
QString OrvIncludeTrailingDelimiter(const QString &path)
{
    return path.endsWith(u'/') ? path : path + u'/';
}
