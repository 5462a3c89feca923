#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace orv {

// How binary results (cipher bytes, digests) are written as text: 0 hexadecimal in upper
// case, 1 in lower case, 2 Base32 (RFC 4648), 3 Base64; any other value acts as 0.
QString encodeTextForm(const QByteArray &bytes, quint8 form);
// The bytes back; none when the text is not valid in that form (hexadecimal is read in
// either case).
std::optional<QByteArray> decodeTextForm(const QString &text, quint8 form);

} // namespace orv
