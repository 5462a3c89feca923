/*
 * Inflates gzip data in 64 KB pieces, writing each piece before looking at zlib's verdict. The
 * target may thus hold bytes of a bad stream, so the caller must discard it unless the result is
 * Ok.
 */
#include "auto/Gzip.h"

#include <QtCore/QIODevice>

#include <zlib.h>

#include <array>

GzipResult Gunzip(QIODevice &source, QIODevice *target)
{
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)   // 16: a gzip wrapper, checked
        return GzipResult::Corrupt;
    std::array<char, 64 * 1024> in{};
    std::array<char, 64 * 1024> out{};
    GzipResult result = GzipResult::Truncated;
    // True from the first bytes of a member to its end, and it overrules result: a whole member
    // followed by a cut-short one returns Truncated, though result is Ok by then.
    bool inMember = false;
    for (;;) {
        if (z.avail_in == 0) {
            const qint64 n = source.read(in.data(), in.size());
            if (n <= 0)
                break;   // Ok after a whole member; else cut short
            z.next_in = reinterpret_cast<Bytef *>(in.data());
            z.avail_in = static_cast<uInt>(n);
        }
        inMember = true;
        z.next_out = reinterpret_cast<Bytef *>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        const int rc = inflate(&z, Z_NO_FLUSH);
        const qint64 produced = static_cast<qint64>(out.size() - z.avail_out);
        if (target && produced > 0 && target->write(out.data(), produced) != produced) {
            result = GzipResult::WriteFailed;
            inMember = false;
            break;
        }
        if (rc == Z_STREAM_END) {
            result = GzipResult::Ok;
            inMember = false;
            // The reset leaves next_in and avail_in alone, so input already read for the next
            // member is not lost.
            inflateReset(&z);   // another member may follow
        } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
            result = GzipResult::Corrupt;
            inMember = false;
            break;
        }
    }
    inflateEnd(&z);
    if (inMember)
        return GzipResult::Truncated;
    return result;
}
