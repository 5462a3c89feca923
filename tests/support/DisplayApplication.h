#pragma once

#include <QtCore/QString>

namespace orv::test {

// Empty when the test program draws on its own X server (DisplayApplication.cpp); otherwise
// why not.
QString displayUnavailable();

} // namespace orv::test
