#pragma once

#include <QtCore/QString>

namespace orv {

// Where a stand-in keeps what Windows keeps per user (the registry, services, windows): the
// path the environment variable names when it is set (tests point it at a folder of their
// own), else $<xdgVariable>, or ~/<xdgFallback>, + "/OrvSolutions/" + name.
QString userStatePath(const char *overrideVariable, const char *xdgVariable, QStringView xdgFallback,
                      QStringView name);

} // namespace orv
