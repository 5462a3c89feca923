/*
 * Keeps one engine status for call after call: operator() clears it and hands it out, then
 * failed() and vector() read what that call left.
 */
#include "platform/firebird/EngineStatus.h"

#include <firebird/Interface.h>

namespace orv {

EngineStatus::EngineStatus()
    : m_status(master()->getStatus())
    , m_wrapper(new Firebird::CheckStatusWrapper(m_status))
{
}

EngineStatus::~EngineStatus()
{
    // The wrapper works on m_status, so it goes before it.
    delete m_wrapper;
    m_status->dispose();
}

Firebird::CheckStatusWrapper *EngineStatus::operator()()
{
    m_wrapper->init();
    return m_wrapper;
}

const long *EngineStatus::vector() const
{
    return m_wrapper->getErrors();
}

bool EngineStatus::failed() const
{
    return (m_wrapper->getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

Firebird::IMaster *EngineStatus::master()
{
    return Firebird::fb_get_master_interface();
}

} // namespace orv
