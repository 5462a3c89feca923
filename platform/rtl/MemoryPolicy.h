#pragma once

namespace orv {

// How every program of the system treats the memory it frees: it keeps it for its next use
// instead of giving it back to the system. A page touched for the first time costs a fault
// that, on a loaded virtual desktop, weighs hundreds of times the work done on it; a
// dataset's row blocks, a remittance's lines or a report's pages are freed and taken again
// all the time. Called first in every program's main and in the conduit's entry points
// (later calls change nothing).
void keepFreedMemory();

} // namespace orv
