#pragma once

#include <QtCore/QCryptographicHash>
#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <optional>

// The MD5 digest of RFC 1321 over bytes, in the shape of the classic C routines.
using TMD5Digest = std::array<std::uint8_t, 16>;

struct TMD5Context
{
    std::optional<QCryptographicHash> hash;   // empty until MD5Init and after MD5Final
};

void MD5Init(TMD5Context &context);
void MD5Update(TMD5Context &context, const void *bytes, std::uint32_t length);
void MD5Final(TMD5Context &context, TMD5Digest &digest);
TMD5Digest MD5Buffer(const void *bytes, std::uint32_t length);
// The digest of the text's characters as 8-bit (Windows-1252) bytes.
TMD5Digest MD5String(const QString &text);
// 32 hexadecimal digits in upper case.
QString MD5Print(const TMD5Digest &digest);
