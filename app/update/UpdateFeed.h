#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// One program of the maker's update feed: its module id ("codigo"; 0 when missing or not a
// number), the version offered ("versao") and its executable ("executavel").
struct UpdateFeedEntry
{
    int codigo = 0;
    QString versao;
    QString executavel;
};

// The feed's entries in document order: every child element of the root is one, read from
// its child elements of those names (the text of an element's first child; empty without
// one). None when the reply is not well-formed XML.
std::optional<QList<UpdateFeedEntry>> ReadUpdateFeed(const QByteArray &reply);

// The executable named by the feed may only be a file of the program's folder: a bare file
// name, without a folder and other than "." and "..".
bool IsBareFileName(const QString &name);
