#pragma once

#include <QtCore/QString>

class TClsDBDataModule;

namespace orv {

// The login of a program that a sibling program started with the user's name, encoded, as its
// first argument: no password is asked. True when the user exists for the module and is not
// deactivated; the session globals then hold the user and every module the user holds. A
// name whose decoding is not certain logs nobody in. Runs on a transaction of its own on the
// main connection, committed and freed on the way out.
bool loginSilently(TClsDBDataModule &main, const QString &encodedName, int moduleId);

// The longest user name the login takes.
inline constexpr int userNameLength = 25;

} // namespace orv
