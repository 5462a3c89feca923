#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

// Decides who the session's user is, right after the first connection: a program started by
// a sibling gets the user's encoded name as its first argument and logs that user in without a
// password; otherwise, or when that fails, the login dialog asks. True when a user is logged
// in (the session globals then hold the user); the program ends otherwise. The module is the
// program's (OrvModuleID); the service-invoice issuer (13) never logs in silently.
bool ExecuteLogin(const QStringList &arguments = QCoreApplication::arguments());
