#pragma once

#include <QtCore/QString>

namespace orv {

// Told of a thread's wait for a write turn that another program holds (WriteTurn): once the
// wait has lasted long enough for a user to notice, then every so often while it lasts, then
// at its end (the turn came, or the wait was given up).
class WriteTurnWaiter
{
public:
    virtual ~WriteTurnWaiter() = default;

    virtual void waitBegins(const QString &databaseName) = 0;
    virtual void stillWaiting() = 0;
    virtual void waitEnds() = 0;
};

} // namespace orv
