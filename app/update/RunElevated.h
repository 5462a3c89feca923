#pragma once

#include <QtCore/QString>

// Asks the shell to start a program with elevation (the "runas" verb), its parameters only
// when there are any. True when the shell took the request.
bool RunElevated(const QString &program, const QString &parameters = QString());
