#pragma once

#include <QtCore/QMutex>

#include <memory>

namespace orv {

// One replaceable service for the whole process (the shell opener, the message presenter):
// the program runs with the real one, a test installs its own. Default is made on first use
// and again whenever null is installed.
template <class Service, class Default>
class ProcessService
{
public:
    static std::shared_ptr<Service> current()
    {
        QMutexLocker guard(&mutex());
        return slot();
    }

    // Answers the service it replaces.
    static std::shared_ptr<Service> install(std::shared_ptr<Service> service)
    {
        QMutexLocker guard(&mutex());
        std::shared_ptr<Service> old = slot();
        slot() = service ? std::move(service) : std::make_shared<Default>();
        return old;
    }

private:
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }

    static std::shared_ptr<Service> &slot()
    {
        static std::shared_ptr<Service> s = std::make_shared<Default>();
        return s;
    }
};

} // namespace orv
