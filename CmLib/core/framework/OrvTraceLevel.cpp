#include "CmLib/core/framework/OrvTraceLevel.h"

#include <array>

namespace orv {

namespace {

// Indexed by TraceLevel; the dots line the messages up after the prefixes.
constexpr std::array<const char16_t *, 7> Prefixes = {
    u"NONE", u"**ERROR**:", u"WARNING..:", u"MESSAGE..:", u"DEBUG....:", u"TRACE....:", u"DEV......:",
};

} // namespace

QString traceLinePrefix(int level)
{
    if (level < int(TraceLevel::None) || level > int(TraceLevel::Dev))
        return {};
    return QString::fromUtf16(Prefixes[std::size_t(level)]);
}

} // namespace orv
