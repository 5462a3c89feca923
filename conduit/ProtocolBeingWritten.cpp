/*
 * Runs one protocol's statements and turns a write conflict among them into an exception that
 * names the protocol.
 */
#include "conduit/ProtocolBeingWritten.h"

#include "platform/firebird/IBError.h"

namespace orv::voda {

ProtocolBeingWritten::ProtocolBeingWritten(int protocolId)
    : EOrvException(QStringLiteral("O protocolo %1 está sendo alterado por outra estação.").arg(protocolId))
    , m_protocolId(protocolId)
{
}

void ProtocolBeingWritten::guard(int protocolId, const std::function<void()> &work)
{
    try {
        work();
    } catch (const orv::IBError &error) {
        // Other database errors go on unchanged, with their original type.
        if (!error.isConflict())
            throw;
        throw ProtocolBeingWritten(protocolId);
    }
}

} // namespace orv::voda
