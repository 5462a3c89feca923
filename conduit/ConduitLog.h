#pragma once

#include <QtCore/QStringList>

#include <algorithm>

namespace orv::voda {

// The sync's log: every line goes to the HotSync log and to the HotSync Manager's progress
// display, and is kept in a list that lives as long as the library, so each log.txt holds
// every line since the library was loaded, earlier syncs first.
class ConduitLog
{
public:
    void line(const QString &text);
    const QStringList &lines() const { return m_lines; }
    // Takes the lines from `from` on out of log.txt, those of a try that was undone: the
    // HotSync log and the display keep them, told as they came.
    void takeBack(qsizetype from) { m_lines.resize(std::min(from, m_lines.size())); }
    // Writes the list as log.txt (Windows-1252, CR LF), replacing the file; raises when it
    // cannot be written.
    void save(const QString &path) const;

private:
    QStringList m_lines;
};

} // namespace orv::voda
