#pragma once

#include <QtCore/QString>

namespace orv {

// The framework's log levels; TRACE_FILE_LEVEL of connection.ini holds one of them. This
// program writes no trace file: the scale is kept for the programs of the family that do.
enum class TraceLevel { None, Error, Warning, Message, Debug, Trace, Dev };

// The prefix of a trace line of that level ("**ERROR**:", "MESSAGE..:", ...); empty for a
// number outside 0 to 6.
QString traceLinePrefix(int level);

} // namespace orv
