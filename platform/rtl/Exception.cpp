#include "platform/rtl/Exception.h"

namespace orv {

Exception::Exception(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{
}

} // namespace orv
