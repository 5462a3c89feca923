/*
 * Keeps each message as UTF-8 bytes too, so that what() returns a pointer valid while the
 * exception lives.
 */
#include "platform/rtl/Exception.h"

namespace orv {

Exception::Exception(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{
}

QString errorText(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        return own->message();
    return QString::fromUtf8(error.what());
}

} // namespace orv
