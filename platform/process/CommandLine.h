#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace orv {

// Splits a command line the way Windows does (CommandLineToArgvW). The first token, the
// program, ends at the next quote when it starts with one, else at the first blank. In the
// arguments: blanks separate outside quotes; 2n backslashes before a quote give n and the
// quote opens or closes quoting; 2n+1 backslashes before a quote give n and a literal quote;
// other backslashes stand as they are; inside quotes every third consecutive quote is literal.
QStringList splitCommandLine(QStringView commandLine);

// The reverse: one command line that splitCommandLine turns back into these arguments.
QString joinCommandLine(const QStringList &arguments);

} // namespace orv
