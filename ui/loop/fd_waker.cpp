/*
 * A watcher thread polls the given descriptors together with a private stop pipe. When any of them
 * becomes readable it sets pending_, wakes the backend, and blocks until Consumed clears the flag,
 * so a descriptor that stays readable yields one wake per Consumed call instead of a spin. The
 * destructor sets stopping_ and writes to the pipe, which ends either kind of wait.
 */
#include "ui/loop/fd_waker.h"

#include "ui/backend.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace ui::loop {

FdWaker::FdWaker(std::vector<int> fds) : fds_(std::move(fds))
{
    // If the pipe cannot be made, no thread is started and the destructor only closes descriptors.
    if (pipe2(stopPipe_, O_CLOEXEC) == 0) {
        watcher_ = std::thread([this] { Watch(); });
    }
}

FdWaker::~FdWaker()
{
    if (watcher_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        consumed_.notify_all();
        // Breaks the thread out of poll; the notify above covers the case where it is waiting for
        // Consumed instead.
        [[maybe_unused]] ssize_t n = write(stopPipe_[1], "x", 1);
        watcher_.join();
    }
    for (int fd : stopPipe_) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

void FdWaker::Consumed()
{
    {
        std::lock_guard lock(mutex_);
        pending_ = false;
    }
    consumed_.notify_all();
}

void FdWaker::Watch()
{
    std::vector<pollfd> polled;
    for (int fd : fds_) {
        polled.push_back({fd, POLLIN, 0});
    }
    polled.push_back({stopPipe_[0], POLLIN, 0});
    for (;;) {
        // The stop pipe is the last entry; readability there, or a poll error, ends the thread.
        if (poll(polled.data(), polled.size(), -1) < 0 || (polled.back().revents & POLLIN) != 0) {
            return;
        }
        std::unique_lock lock(mutex_);
        pending_ = true;
        CurrentBackend().Wake();
        consumed_.wait(lock, [this] { return !pending_ || stopping_; });
        if (stopping_) {
            return;
        }
    }
}

}  // namespace ui::loop
