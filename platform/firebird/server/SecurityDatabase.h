#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace orv::localserver {

// Makes the server's security database anew: an empty database holding one user, the
// server's administrator, with the password given; a copy of the one made at the first start
// (kept beside it, security3.template.fdb), its password changed. Runs the engine in this
// process, which must be a process of its own (the keeper starts one for it) pointed at the
// server's root and a lock folder nobody else uses. False, with the engine's words, on failure.
bool makeSecurityDatabase(const QString &file, const QByteArray &password, QString *why);

} // namespace orv::localserver
