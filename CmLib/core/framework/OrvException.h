#pragma once

#include "Exception.h"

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
