/*
 * Watches the platform window registration on a background thread and hands each burst of requests
 * to the UI loop, which either brings the application window forward or posts WM_CLOSE to the main
 * form. The watcher sets pending, wakes the backend and blocks until HandleRequests, run by the
 * loop, has read the requests and cleared pending. The destructor sets stopping and writes to the
 * stop pipe, so the watcher leaves whether it is in poll or in its wait, then joins it before the
 * pipe is closed.
 */
#include "ui/loop/window_identity.h"

#include "platform/ipc.h"
#include "ui/application.h"
#include "ui/backend.h"
#include "ui/windows.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace ui::loop {

struct WindowIdentity::Impl {
    platform::WindowRegistration registration;
    // Both ends start at -1, so the destructor closes only descriptors that pipe2 actually filled.
    int stopPipe[2] = {-1, -1};
    std::mutex mutex;
    std::condition_variable consumed;
    // Shared with the loop thread under mutex: the watcher sets it, HandleRequests clears it.
    bool pending = false;
    bool stopping = false;
    std::thread watcher;

    explicit Impl(std::string_view title) : registration("TApplication", title) { }

    // Wakes the loop once per burst of requests and waits until the loop has read them, so that
    // an unread socket never spins this thread.
    void Watch()
    {
        pollfd fds[2] = {{registration.fd(), POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        for (;;) {
            // A failed poll or a byte on the stop pipe ends the thread; only readable registration
            // input goes on to wake the loop.
            if (poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN)) {
                return;
            }
            std::unique_lock lock(mutex);
            pending = true;
            CurrentBackend().Wake();
            // Sleeps until HandleRequests clears pending or the destructor sets stopping.
            consumed.wait(lock, [this] { return !pending || stopping; });
            if (stopping) {
                return;
            }
        }
    }
};

WindowIdentity::WindowIdentity(std::string_view title) : impl_(std::make_unique<Impl>(title))
{
    // With a registration error or no pipe, no watcher runs and the destructor skips the join.
    if (impl_->registration.error() == 0 && pipe2(impl_->stopPipe, O_CLOEXEC) == 0) {
        // The raw Impl pointer stays valid because the destructor joins this thread before impl_
        // is destroyed.
        impl_->watcher = std::thread([impl = impl_.get()] { impl->Watch(); });
    }
}

WindowIdentity::~WindowIdentity()
{
    if (impl_->watcher.joinable()) {
        {
            std::lock_guard lock(impl_->mutex);
            // Setting stopping and notifying releases a watcher blocked in its wait, and the
            // written byte releases one blocked in poll; the thread may be in either.
            impl_->stopping = true;
        }
        impl_->consumed.notify_all();
        [[maybe_unused]] ssize_t n = write(impl_->stopPipe[1], "x", 1);
        impl_->watcher.join();
    }
    for (int fd : impl_->stopPipe) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

void WindowIdentity::HandleRequests()
{
    if (impl_->registration.error() != 0) {
        return;
    }
    // Any request other than BringToFront closes the main form; with no main form it is dropped.
    for (platform::WindowRequest request : impl_->registration.ReadRequests()) {
        if (request == platform::WindowRequest::BringToFront) {
            ShowWindow(App().Handle(), SW_SHOWNORMAL);
            SetForegroundWindow(App().Handle());
        } else if (TForm* main = App().MainForm()) {
            PostMessageW(main->Handle(), WM_CLOSE, 0, 0);
        }
    }
    {
        std::lock_guard lock(impl_->mutex);
        // Clearing pending lets the watcher return to poll for the next burst.
        impl_->pending = false;
    }
    impl_->consumed.notify_all();
}

}  // namespace ui::loop
