#pragma once

#include "CmLib/core/framework/OrvException.h"

#include <functional>

namespace orv::voda {

// A write of the sync met a protocol's row that another station is writing: the statement
// wrote nothing, and the sync may wait for the other and do its part again.
class ProtocolBeingWritten : public EOrvException
{
public:
    explicit ProtocolBeingWritten(int protocolId);

    int protocolId() const { return m_protocolId; }

    // Runs the statements of one protocol; a row of it that another station is writing raises
    // ProtocolBeingWritten naming the protocol.
    static void guard(int protocolId, const std::function<void()> &work);

private:
    int m_protocolId;
};

} // namespace orv::voda
