#pragma once

#include "boleto/core/BoletoError.h"

#include <QtCore/QString>

#include <functional>
#include <ostream>

// Readable QStrings in test failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace testsupport {

// The message of the library's error a call raises; empty when it raises none.
inline QString failure(const std::function<void()> &call)
{
    try {
        call();
    } catch (const orv::BoletoError &e) {
        return e.message();
    }
    return QString();
}

} // namespace testsupport
