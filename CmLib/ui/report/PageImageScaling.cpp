/*
 * Keeps the process-wide scaling switch and works out the picture factor from the primary screen
 * at each call, so a changed switch counts from the next picture on.
 */
#include "CmLib/ui/report/PageImageScaling.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <algorithm>
#include <cmath>

namespace orv::report {

namespace {

bool scalingOn = false;

} // namespace

void setPageImageScaling(bool on)
{
    scalingOn = on;
}

bool pageImageScaling()
{
    return scalingOn;
}

int pageImageScale()
{
    const QScreen *screen = scalingOn && qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen || screen->physicalDotsPerInchY() <= 0)
        return 1;
    // 144 logical over 96 physical dpi is 1.5, which rounds to 2; 96 over 200 rounds to 0 and is
    // raised to 1.
    const double ratio = screen->logicalDotsPerInchY() / screen->physicalDotsPerInchY();
    return std::max(1, int(std::lround(ratio)));
}

} // namespace orv::report
