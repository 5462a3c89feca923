#pragma once

#include <QtCore/QByteArray>

class QTextDocument;

namespace orv::monitor {

struct SQLMonitorEvent;

// The monitor's readable history, a rich-text document: per event a rule of 75 underscores
// ("Courier New" 9 points, bold, blue), its time (the same, underlined) and its lines with an
// empty line after them ("Arial" 9 points, the window text colour).
void appendHistory(QTextDocument &history, const SQLMonitorEvent &event);

// The history as a plain-text file: a first line of the byte-order mark alone, then the
// history's lines; UTF-8, every line ended by CR LF.
QByteArray historyPlainText(const QTextDocument &history);

} // namespace orv::monitor
