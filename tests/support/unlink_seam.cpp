#include "tests/support/unlink_seam.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <system_error>

namespace testsupport {
namespace {

std::atomic<UnlinkSeam*> theSeam = nullptr;

// The host path an *at call names, its folder resolved as the kernel resolves it.
std::filesystem::path Named(int dirFd, const char* name)
{
    const std::filesystem::path given(name);
    std::error_code error;
    if (given.is_absolute() || dirFd == AT_FDCWD) {
        return std::filesystem::weakly_canonical(given.parent_path(), error) / given.filename();
    }
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(dirFd), error);
    return std::filesystem::weakly_canonical(folder / given.parent_path(), error) / given.filename();
}

}  // namespace

UnlinkSeam::UnlinkSeam(const std::filesystem::path& file, int error, Refuse refuse)
    : file_(std::filesystem::weakly_canonical(file.parent_path()) / file.filename()), error_(error), refuse_(refuse)
{
    if (theSeam.exchange(this) != nullptr) {
        ADD_FAILURE() << "one unlink seam at a time: the one before no longer sees the removals";
    }
}

UnlinkSeam::~UnlinkSeam()
{
    theSeam = nullptr;
}

int UnlinkSeam::ErrorFor(int dirFd, const char* name)
{
    if ((refuse_ == Refuse::Once && refused_ > 0) || Named(dirFd, name) != file_) {
        return 0;
    }
    ++refused_;
    return error_;
}

}  // namespace testsupport

extern "C" int unlinkat(int dirFd, const char* name, int flags)
{
    using Call = int (*)(int, const char*, int);
    static const auto unlinkatCall = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, "unlinkat"));
    if (testsupport::UnlinkSeam* seam = testsupport::theSeam.load()) {
        if (const int error = seam->ErrorFor(dirFd, name); error != 0) {
            errno = error;
            return -1;
        }
    }
    return unlinkatCall(dirFd, name, flags);
}
