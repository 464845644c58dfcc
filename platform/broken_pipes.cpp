/*
 * Ignores SIGPIPE, so writes to closed pipes return EPIPE instead.
 */
#include "platform/broken_pipes.h"

#include <csignal>

namespace platform {

void TakeBrokenPipesAsErrors()
{
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace platform
