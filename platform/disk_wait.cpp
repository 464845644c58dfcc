#include "platform/disk_wait.h"

#include "platform/errors.h"
#include "platform/unique_fd.h"

#include <chrono>
#include <fcntl.h>
#include <future>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

thread_local AnswerDuringDiskWaits* answering = nullptr;

// 0, or the errno of the wait.
int WaitInPlace(int fd, DiskWait wait)
{
    const int result = wait == DiskWait::File ? RetryOnInterrupt([fd] { return ::fsync(fd); }) : ::syncfs(fd);
    return result == 0 ? 0 : errno;
}

// As a system call answers: 0, or -1 with errno set to the error.
int SystemCallResult(int error)
{
    if (error == 0) {
        return 0;
    }
    errno = error;
    return -1;
}

}  // namespace

AnswerDuringDiskWaits::AnswerDuringDiskWaits(std::function<void()> keepAnswering)
    : keepAnswering_(std::move(keepAnswering)), outer_(std::exchange(answering, this))
{
}

AnswerDuringDiskWaits::~AnswerDuringDiskWaits()
{
    answering = outer_;
}

int WaitForDisk(int fd, DiskWait wait)
{
    // The waiting thread owns a duplicate of the descriptor (one open file, so the write-back errors
    // seen on it are still reported), whatever the answers do meanwhile.
    UniqueFd own(answering != nullptr ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1);
    if (!own.valid()) {
        return SystemCallResult(WaitInPlace(fd, wait));
    }
    const AnswerDuringDiskWaits& answer = *answering;
    std::future<int> done;
    try {
        done =
            std::async(std::launch::async, [waited = std::move(own), wait] { return WaitInPlace(waited.get(), wait); });
    } catch (const std::system_error&) {
        return SystemCallResult(WaitInPlace(fd, wait));
    }
    // Also as it begins: a job's many short waits never add up to a long time without an answer.
    do {
        answer.keepAnswering_();
    } while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready);
    return SystemCallResult(done.get());
}

}  // namespace platform
