/*
 * Chooses between an installed sink and a built-in lp sink, created on first use with no queue
 * named.
 */
#include "CmLib/ui/report/RawPrintSink.h"

#include "CmLib/ui/report/LpRawPrintSink.h"

namespace orv::report {

namespace {
RawPrintSink *installed = nullptr;
}

RawPrintSink &rawPrintSink()
{
    static LpRawPrintSink lp;
    return installed ? *installed : lp;
}

void setRawPrintSink(RawPrintSink *sink)
{
    installed = sink;
}

} // namespace orv::report
