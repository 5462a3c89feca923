#pragma once

#include <QtCore/QString>

#include <optional>

// The user name one program of the product family hands a sibling on its command line:
// every 8-bit character moves up by a fixed shift unless it, or the character it would become,
// is one of a fixed set of accented letters, or it would become a control character (which
// would cut the command line short); decoding moves back every character outside the set.
QString OrvEncodeUserParam(const QString &text);
QString OrvDecodeUserParam(const QString &text);

namespace orv {

// The name an encoded parameter stands for, only when that is certain: none when the text is
// not 8-bit, when it holds a control character, when decoding does not lead back to the same
// encoded text, or when a character of it is one that the encoder leaves alone outside the set
// (two names then share one encoding, or the decoding names another). The
// silent login uses this so that it never logs in another user than the one meant.
std::optional<QString> decodeUserParamExactly(const QString &text);

} // namespace orv
