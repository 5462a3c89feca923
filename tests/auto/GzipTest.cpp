/*
 * Checks that Gunzip restores whole gzip streams, concatenated members included, and tells a
 * stream cut short from a damaged one. A helper wraps the byte arrays in memory buffers; without a
 * target it passes null, so the damage cases are judged by the result alone.
 */
#include "auto/Gzip.h"
#include "tests/auto/AutoTestSupport.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

namespace {

GzipResult gunzip(QByteArray packed, QByteArray *unpacked = nullptr)
{
    QBuffer source(&packed);
    source.open(QIODevice::ReadOnly);
    QBuffer target(unpacked);
    if (unpacked)
        target.open(QIODevice::WriteOnly);
    return Gunzip(source, unpacked ? &target : nullptr);
}

QByteArray sample()
{
    QByteArray bytes;
    // Gives 0, 138, 25 and so on, repeating after 251 bytes. The largest product, 199999 * 7919,
    // still fits an int.
    for (int i = 0; i < 200000; ++i)
        bytes.append(static_cast<char>((i * 7919) % 251));
    return bytes;
}

} // namespace

TEST(Gzip, WholeStreamsUnpackAndEveryDamageIsTold)
{
    const QByteArray original = sample();
    const QByteArray packed = autotest::gzip(original);

    QByteArray unpacked;
    EXPECT_EQ(gunzip(packed, &unpacked), GzipResult::Ok);
    EXPECT_EQ(unpacked, original);

    // Two members in a row, as gzip writes concatenated files.
    unpacked.clear();
    EXPECT_EQ(gunzip(packed + autotest::gzip("fim"), &unpacked), GzipResult::Ok);
    EXPECT_EQ(unpacked, original + "fim");

    QByteArray badChecksum = packed;
    // A gzip stream ends in 4 bytes of CRC-32 and 4 of length, so the sixth byte from the end lies
    // in the checksum. The same layout makes chopped(8) below remove exactly the trailer.
    badChecksum[badChecksum.size() - 6] = static_cast<char>(badChecksum[badChecksum.size() - 6] ^ 0x55);
    QByteArray badData = packed;
    badData[packed.size() / 2] = static_cast<char>(badData[packed.size() / 2] ^ 0xFF);

    const struct { const char *what; QByteArray bytes; GzipResult result; } cases[] = {
        {"cut in the middle", packed.left(packed.size() / 2), GzipResult::Truncated},
        {"trailer missing", packed.chopped(8), GzipResult::Truncated},
        {"nothing", QByteArray(), GzipResult::Truncated},
        {"checksum", badChecksum, GzipResult::Corrupt},
        {"data", badData, GzipResult::Corrupt},
        {"not gzip", QByteArray("<html>404</html>"), GzipResult::Corrupt},
        {"unpacked already", original, GzipResult::Corrupt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(gunzip(c.bytes), c.result) << c.what;
}
