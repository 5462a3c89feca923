#pragma once

#include "CmLib/core/framework/EnumSet.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>

namespace orv {
class LocateCursor;
}

enum class TLocateOption : std::uint8_t { loCaseInsensitive, loPartialKey };
using TLocateOptions = orv::EnumSet<TLocateOption>;

// Searches from the current record, forwards (direction 0) or backwards (1), wrapping once
// round the dataset; the current record only counts when it is the one match. Fields are
// names separated by ";"; values one value, or a list with one value per field; a null value
// never matches. With matchAny one matching field is enough. Answers true when a record was
// found (the cursor stands on it); wrapped tells that the search went round.
bool OrvLocateRecord(orv::LocateCursor &dataSet, const QString &fields, const QVariant &values,
                     TLocateOptions options, int direction, bool &wrapped, bool matchAny);

// The same with the controls held still; when nothing is found the cursor goes back to the
// record where it stood. Unknown fields raise EOrvException.
bool OrvLocateNext(orv::LocateCursor &dataSet, const QString &fields, const QVariant &values,
                   TLocateOptions options, bool &wrapped, bool matchAny);
bool OrvLocatePrior(orv::LocateCursor &dataSet, const QString &fields, const QVariant &values,
                    TLocateOptions options, bool &wrapped, bool matchAny);
