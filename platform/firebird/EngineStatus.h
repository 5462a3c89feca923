#pragma once

// Internal to the Firebird layer: the status of a call through the client's object
// interface, read as the classic status vector the rest of the layer checks.

namespace Firebird {
class CheckStatusWrapper;
class IMaster;
class IStatus;
} // namespace Firebird

namespace orv {

class EngineStatus
{
public:
    EngineStatus();
    ~EngineStatus();
    EngineStatus(const EngineStatus &) = delete;
    EngineStatus &operator=(const EngineStatus &) = delete;

    // Cleared for the next call: a status is reused call after call (a fetch a row).
    Firebird::CheckStatusWrapper *operator()();
    // The last call's errors as a status vector, for IBError::check.
    const long *vector() const;
    bool failed() const;

    static Firebird::IMaster *master();

private:
    Firebird::IStatus *m_status;
    Firebird::CheckStatusWrapper *m_wrapper;
};

} // namespace orv
