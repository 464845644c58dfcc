#pragma once
// The program's flushes (fsync, syncfs) as the test program that links this sees them: its own
// calls, so a test counts or fails them at the call it chooses, whatever other processes do with
// their disks or the kernel writes out meanwhile.

#include <atomic>
#include <functional>
#include <string>
#include <sys/types.h>

namespace testsupport {

enum class Flush {
    // fsync(2) of a file or a folder.
    File,
    // syncfs(2) of a whole file system.
    FileSystem,
};

// Called on the flushing thread before each flush of this program while the object lives (one at a
// time: a second one fails the test): 0 lets the flush go on, an errno fails it with that error
// instead. It may block.
class FlushSeam {
public:
    using Step = std::function<int(int fd, Flush flush)>;
    explicit FlushSeam(Step step);
    ~FlushSeam();
    FlushSeam(const FlushSeam&) = delete;
    FlushSeam& operator=(const FlushSeam&) = delete;

private:
    Step step_;
};

// The flushes of the file system that holds `folder`, counted while the object lives; from
// FailFileSystem() on, each flush of that whole file system fails with EIO, as that of a disk that
// cannot take what its cache holds.
class FileSystemFlushes {
public:
    explicit FileSystemFlushes(const std::string& folder);
    // Both kinds, so far.
    unsigned Count() const { return count_; }
    void FailFileSystem() { failing_ = true; }

private:
    dev_t device_ = 0;
    std::atomic<unsigned> count_ = 0;
    std::atomic<bool> failing_ = false;
    FlushSeam seam_;
};

}  // namespace testsupport
