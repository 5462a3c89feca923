#pragma once

#include "platform/rtl/Exception.h"

// A handheld table used the wrong way, or a record that does not fit its fields.
class EVodaDBError : public orv::Exception
{
public:
    using orv::Exception::Exception;
};

// An operation a table does not offer.
class ENotImplError : public orv::Exception
{
public:
    using orv::Exception::Exception;
};
