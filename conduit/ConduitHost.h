#pragma once

class TDados;

// What the conduit library needs of the process that loaded it (the HotSync Manager, or
// regsvr32), set up at the first call of an entry point and never at load: the Firebird root
// beside the library, the Zaza Desktop libraries, and how its windows are shown: with the
// host's GUI application, from a test's answer file, or as HotSync log lines when nobody can
// answer them (no GUI application in the host, or one drawing offscreen; the library never
// makes its own).
namespace orv::voda {

// The library's data module, made at the first call and freed by Qt's post routines when
// the host's application object goes; none when the desktop libraries could not be bound.
TDados *conduitDataModule();

} // namespace orv::voda
