#pragma once

namespace orv::report {

// Gives the report engine its windows: the preview window and the progress window of a
// print. A program with windows calls it once at start.
void InstallReportWindows();

} // namespace orv::report
