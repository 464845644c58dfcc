/*
 * Turns SIGTERM and SIGINT into quit requests. The handler sets an atomic flag and adds to a
 * nonblocking eventfd counter, so a loop polling that descriptor wakes whichever thread the signal
 * landed on. TakeQuitRequest empties the counter and clears the flag.
 */
#include "ui/backends/quit_signals.h"

#include "platform/unique_fd.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>

namespace ui {
namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT};

std::atomic<bool> g_requested{false};
std::atomic<int> g_fd{-1};

void NoteRequest(int)
{
    // errno is saved and restored because the write inside the handler could change it under the
    // interrupted code.
    const int saved = errno;
    g_requested = true;
    const std::uint64_t one = 1;
    // The result is ignored; if the write fails, the flag still carries the request.
    [[maybe_unused]] const ssize_t written = write(g_fd, &one, sizeof one);
    errno = saved;
}

// One for the life of the process: a handler may write to it at any moment.
int RequestFd()
{
    // A function-local static makes one descriptor shared by repeated calls. EFD_NONBLOCK lets
    // TakeQuitRequest read it without blocking while the counter is 0.
    static const platform::UniqueFd fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    return fd.get();
}

}  // namespace

int CatchQuitSignals()
{
    g_fd = RequestFd();
    if (g_fd < 0) {
        return -1;
    }
    for (const int signal : kQuitSignals) {
        struct sigaction current { };
        sigaction(signal, nullptr, &current);
        // Only signals still at their default action are taken; ones ignored at start or handled
        // by other code keep their disposition.
        if (current.sa_handler != SIG_DFL) {
            continue;
        }
        struct sigaction catching { };
        catching.sa_handler = NoteRequest;
        // SA_RESTART makes system calls the signal interrupts resume instead of failing with
        // EINTR.
        catching.sa_flags = SA_RESTART;
        sigemptyset(&catching.sa_mask);
        sigaction(signal, &catching, nullptr);
    }
    return g_fd;
}

void ReleaseQuitSignals()
{
    for (const int signal : kQuitSignals) {
        struct sigaction current { };
        sigaction(signal, nullptr, &current);
        // Puts back the default only where this file's handler is installed, leaving other
        // handlers alone.
        if (current.sa_handler == NoteRequest) {
            std::signal(signal, SIG_DFL);
        }
    }
}

bool TakeQuitRequest()
{
    std::uint64_t count = 0;
    if (g_fd >= 0) {
        // Reading an eventfd returns the whole count and resets it to 0, so the descriptor stops
        // being readable; the flag, not the count, gives the answer.
        [[maybe_unused]] const ssize_t taken = read(g_fd, &count, sizeof count);
    }
    return g_requested.exchange(false);
}

}  // namespace ui
