#pragma once

#include "platform/rtl/Exception.h"

#include <functional>
#include <memory>
#include <utility>

namespace orv {

// One process-wide instance of a service, made on the first request. The program registers
// the class to make (a factory); a request before that fails with the family's message,
// for example "OrvConfig Class is undefined". Registering another class once the instance
// exists does not replace it. Not guarded for threads: services are made on the main thread.
template <class Service>
class ClassSingleton
{
public:
    using Factory = std::function<std::shared_ptr<Service>()>;

    explicit ClassSingleton(QString undefinedMessage, Factory factory = {})
        : m_undefinedMessage(std::move(undefinedMessage))
        , m_factory(std::move(factory))
    {
    }

    void setClass(Factory factory) { m_factory = std::move(factory); }
    bool hasClass() const { return bool(m_factory); }

    std::shared_ptr<Service> instance()
    {
        if (!m_factory)
            throw Exception(m_undefinedMessage);
        if (!m_instance)
            m_instance = m_factory();
        return m_instance;
    }

    // Forgets the instance, so tests can start again (with setClass({}) also the class).
    void reset() { m_instance.reset(); }

private:
    QString m_undefinedMessage;
    Factory m_factory;
    std::shared_ptr<Service> m_instance;
};

} // namespace orv
