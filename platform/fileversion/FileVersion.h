#pragma once

#include <QtCore/QString>

#include <array>
#include <optional>

namespace orv {

// The four-part file version that orv_stamp_version() puts into one of our binaries (ELF
// section ".orv_fileversion": "ORVFVER1" and four 16-bit numbers), read back as Windows
// reads a file's fixed version information.
struct FileVersion
{
    std::array<quint16, 4> parts{};   // major, minor, release, build

    QString toString() const;         // "1.0.0.0"

    // The version of a file; none for a file without a stamp, a missing file or one that is
    // not an ELF binary, as Windows answers for a file without version information.
    static std::optional<FileVersion> read(const QString &fileName);
};

} // namespace orv
