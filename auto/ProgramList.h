#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

// One program of the server's list as it reads.
struct ProgramListing
{
    QString ModuleName;
    QString Version;
    QString Executable;
    QString Url;
};

// Reads the server's list: the root element (any name) holds one element per program (any
// name), whose children "nome", "versao", "executavel" and "url1" (names matched exactly)
// give the fields by the text of their first child node; a missing element or one without
// text gives an empty field. Raises orv::Exception when the reply is not XML.
QList<ProgramListing> ParseProgramList(const QByteArray &reply);

// An "executavel" the updater may write: a bare file name, with no folder, no "." or "..".
// The list comes over the network; a name with a path could reach outside the folder.
bool IsBareFileName(const QString &name);
