/*
 * Polls done() every 2 ms until it holds, giving up after one minute of steady-clock time.
 */
#include "tests/support/eventually.h"

#include <chrono>
#include <thread>

namespace testsupport {

bool Eventually(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        // Checked only after a failed ask, so a condition that holds on the first ask always
        // returns true.
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace testsupport
