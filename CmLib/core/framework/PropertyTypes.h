#pragma once

#include "platform/rtl/DateTime.h"

#include <QtCore/QMetaType>

namespace orv {

// Property types for the property walks (TOrvJSON). A TDateTime is a double and a currency
// amount a 64-bit integer, which Qt's meta-object system cannot tell from any other number;
// a class whose property is one of them declares it with one of these types.

// A moment as a TDateTime (days since 1899-12-30).
struct DateTimeProperty
{
    TDateTime value = 0;

    bool operator==(const DateTimeProperty &) const = default;
};

// An amount in ten-thousandths, as the runtime's Currency.
struct CurrencyProperty
{
    qint64 tenThousandths = 0;

    bool operator==(const CurrencyProperty &) const = default;
};

} // namespace orv

Q_DECLARE_METATYPE(orv::DateTimeProperty)
Q_DECLARE_METATYPE(orv::CurrencyProperty)
