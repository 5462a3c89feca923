#pragma once

namespace orv {

// Shows the hourglass for as long as it lives and puts the previous cursor back on every way
// out, exceptions included. Without a window system (a silent run, a test) it does nothing.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_shown = false;
};

} // namespace orv
