#pragma once
// Waiting for what a test waits for: another process, a server, a thread of the program. Only what
// never comes fails; how long it takes on a busy machine does not matter.

#include <functional>

namespace testsupport {

// Asks done() until it holds, pausing briefly between asks; false when it still does not after a
// minute, a bound on liveness only (a test held for ever would say nothing).
bool Eventually(const std::function<bool()>& done);

}  // namespace testsupport
