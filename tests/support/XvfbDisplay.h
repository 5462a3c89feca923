#pragma once

#include <QtCore/QProcess>
#include <QtCore/QString>

namespace orv::test {

// An X server of a test program's own (Xvfb, its root black, no TCP): a program drawn on it
// is drawn as on a desktop's display, expose events and input through the server included.
// The constructor waits, at most 30 s, for the server to say its display; the destructor ends
// it.
class XvfbDisplay
{
public:
    XvfbDisplay();
    ~XvfbDisplay();

    XvfbDisplay(const XvfbDisplay &) = delete;
    XvfbDisplay &operator=(const XvfbDisplay &) = delete;

    // Empty when the server runs; otherwise why it does not (the tests skip).
    QString unavailableReason() const { return m_unavailable; }
    // ":N", for DISPLAY.
    QString name() const { return m_name; }

private:
    QProcess m_process;
    QString m_name;
    QString m_unavailable;
};

} // namespace orv::test
