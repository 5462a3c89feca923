#pragma once

#include "platform/rtl/Exception.h"

#include <cstdint>

// A Zaza Desktop library answered with a nonzero result.
class EVodaSyncError : public orv::Exception
{
public:
    explicit EVodaSyncError(int32_t code);

    int32_t ErrorCode() const { return m_code; }

private:
    int32_t m_code;
};

// The library's English text of a result code; empty for a code it does not know.
QString SyncErrorMessage(int32_t code);

// Returns on 0; any other result raises EVodaSyncError with it.
void CheckSyncResult(int32_t code);
[[noreturn]] void RaiseSyncError(int32_t code);
