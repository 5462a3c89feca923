#pragma once

#include <QtCore/QString>

// What the program says, instead of being ended by Qt, when it finds no display to show its
// windows on (orv::hasDisplay, before it makes its application object).
namespace DisplayCheck {

QString NoDisplayMessage();

} // namespace DisplayCheck
