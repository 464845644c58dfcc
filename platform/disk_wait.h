#pragma once
// The waits for a disk: a file's or a folder's flush (fsync), a whole file system's (syncfs). A slow
// disk can take seconds, a USB stick minutes: while an AnswerDuringDiskWaits lives on a thread, that
// thread's waits run on a thread of their own and the caller's thread goes on answering meanwhile,
// so that a window never waits on a disk.

#include <functional>

namespace platform {

enum class DiskWait {
    // What was written to the file or folder fd, fsync(2).
    File,
    // What was written to the file system fd is on, syncfs(2).
    FileSystem,
};

// Waits until the disk holds what `wait` names, as the thread's innermost AnswerDuringDiskWaits
// asks, if one lives: 0, or -1 with errno set.
int WaitForDisk(int fd, DiskWait wait);

class AnswerDuringDiskWaits {
public:
    // keepAnswering is called as each wait of this thread begins and every few milliseconds until
    // the disk is done; it may wait for a disk itself.
    explicit AnswerDuringDiskWaits(std::function<void()> keepAnswering);
    ~AnswerDuringDiskWaits();
    AnswerDuringDiskWaits(const AnswerDuringDiskWaits&) = delete;
    AnswerDuringDiskWaits& operator=(const AnswerDuringDiskWaits&) = delete;

private:
    friend int WaitForDisk(int fd, DiskWait wait);
    std::function<void()> keepAnswering_;
    AnswerDuringDiskWaits* outer_;
};

}  // namespace platform
