#pragma once

#include <cstdint>

// Options of a remote handheld table, one bit each (1 << value).
enum TpfgVodaRemoteTableOption : uint8_t {
    opShowSecret,     // private records are visible
    opArchived,       // no effect
    opModified,       // reading walks only the modified records
    opStringsAlign,   // NUL-terminated strings take part in alignment
    opNumAlign,       // numbers of even width start at even positions
};

using TpfgVodaRemoteTableOptions = uint8_t;

constexpr TpfgVodaRemoteTableOptions optionBit(TpfgVodaRemoteTableOption option)
{
    return TpfgVodaRemoteTableOptions(1u << option);
}

constexpr bool hasOption(TpfgVodaRemoteTableOptions options, TpfgVodaRemoteTableOption option)
{
    return options & optionBit(option);
}
