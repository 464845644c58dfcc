#pragma once
// What the seams that refuse one file's system calls share (unlink_seam.h, look_seam.h,
// open_seam.h): which calls name that file, and how many of them were refused.

#include <atomic>
#include <filesystem>

namespace testsupport {

// While the object lives (one of a kind at a time: a second one fails the test), each call of its
// kind on the file (a host path) fails with the errno it was given, the first one only or every
// one; other calls go on as usual.
class PathSeam {
public:
    enum class Refuse { Once, Always };
    PathSeam(const PathSeam&) = delete;
    PathSeam& operator=(const PathSeam&) = delete;

    // How many calls on the file were refused so far.
    unsigned Refused() const { return refused_; }

    // Whether the call on the entry `name` in the folder dirFd (AT_FDCWD: `name` is a path) is to
    // fail, with the errno that it fails with; 0 when it goes on. A call on an open file itself
    // (an empty name) goes on.
    int ErrorFor(int dirFd, const char* name);

    // The same for the seam that `slot` holds; 0 when none lives.
    static int ErrorThrough(const std::atomic<PathSeam*>& slot, int dirFd, const char* name);

protected:
    // `slot` is the one place where the interposer of the seam's calls finds it.
    PathSeam(std::atomic<PathSeam*>& slot, const std::filesystem::path& file, int error, Refuse refuse);
    ~PathSeam();

private:
    std::atomic<PathSeam*>& slot_;
    std::filesystem::path file_;
    int error_;
    Refuse refuse_;
    std::atomic<unsigned> refused_ = 0;
};

}  // namespace testsupport
