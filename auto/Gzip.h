#pragma once

class QIODevice;

enum class GzipResult {
    Ok,            // every member ended and its checksum and length held
    Truncated,     // the data ended inside a member (a body cut short)
    Corrupt,       // not gzip, or a damaged stream or checksum
    WriteFailed,   // the unpacked bytes could not be written
};

// Unpacks gzip data (one member or several in a row) from the source into the target; with
// no target it only checks the data.
GzipResult Gunzip(QIODevice &source, QIODevice *target);
