#pragma once
// The program's removals of files (unlinkat(2), the call the platform deletes a file with) as the
// test program that links this sees them, so that a test refuses the removal of one file at the
// call it chooses, as a disk that fails, a folder that refuses changes or a file system remounted
// read-only refuses it.

#include <atomic>
#include <filesystem>

namespace testsupport {

// While the object lives (one at a time: a second one fails the test), each removal of the file at
// `file` (a host path) fails with `error` (an errno), the first one only or every one; other
// removals go on as usual.
class UnlinkSeam {
public:
    enum class Refuse { Once, Always };
    UnlinkSeam(const std::filesystem::path& file, int error, Refuse refuse = Refuse::Once);
    ~UnlinkSeam();
    UnlinkSeam(const UnlinkSeam&) = delete;
    UnlinkSeam& operator=(const UnlinkSeam&) = delete;

    // How many removals of the file were refused so far.
    unsigned Refused() const { return refused_; }

    // Whether the removal of the entry `name` in the folder dirFd (AT_FDCWD: `name` is a path) is to
    // fail, with the errno that it fails with.
    int ErrorFor(int dirFd, const char* name);

private:
    std::filesystem::path file_;
    int error_;
    Refuse refuse_;
    std::atomic<unsigned> refused_ = 0;
};

}  // namespace testsupport
