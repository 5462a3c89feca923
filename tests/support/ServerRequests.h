#pragma once

namespace orv::test {

// The requests this process has sent to database servers on 127.0.0.1 so far: the data
// segments of its TCP connections to the loopback address, as the kernel counts them. The
// client waits for each answer before it sends again, so a segment is one request; the
// difference between two readings is what the work between them cost.
long long requestsSentToLoopback();

} // namespace orv::test
