#pragma once

#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>

#include <functional>

namespace orv::test {

// Waits, at most the bound, for the condition, looked at every 50 ms; true when it came.
inline bool eventually(const std::function<bool()> &condition, int boundMs)
{
    for (const QDeadlineTimer deadline(boundMs);; QThread::msleep(50)) {
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
    }
}

} // namespace orv::test
