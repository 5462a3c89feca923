#pragma once

#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"

#include <QtCore/QVariantList>

// The exception of the framework's own code.
class EOrvException : public orv::Exception
{
public:
    using orv::Exception::Exception;
};

// The configuration's exception.
class EOrvConfig : public orv::Exception
{
public:
    using orv::Exception::Exception;
};

// Raises the text as an EOrvException, or as the exception class given.
[[noreturn]] void OrvRaise(const QString &text);

template <class E>
[[noreturn]] void OrvRaise(const QString &text)
{
    throw E(text);
}

// Formats the text as Delphi's Format does (for example "%s", "%4.4d") and raises it.
[[noreturn]] void OrvRaiseFmt(QStringView format, const QVariantList &args);

template <class E>
[[noreturn]] void OrvRaiseFmt(QStringView format, const QVariantList &args)
{
    throw E(orv::format(format, args));
}
