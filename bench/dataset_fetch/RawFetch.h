#pragma once

#include <QtCore/QString>

namespace orv {
class IBDatabase;
class IBTransaction;
}

// The engine's client API alone, as the baseline of the benchmarks: prepare a select, execute
// it, fetch every row into one buffer and read each value once in the form a program of this
// system uses (text decoded from Windows-1252, dates as dates, scaled numbers as numbers; no
// variants). Answers the seconds taken; the rows read go to rows, a sum of the values to
// checksum, so the reading cannot be left out.
double RawFetch(orv::IBDatabase &database, orv::IBTransaction &transaction, const QString &select,
                long long &checksum, int *rows = nullptr);
// The same through the client's object interface: each row fetched into the statement's
// message, without the classic descriptor's copy (the floor of any fetch of this engine).
double RawFetchMessages(orv::IBDatabase &database, orv::IBTransaction &transaction, const QString &select,
                        long long &checksum, int *rows = nullptr);
