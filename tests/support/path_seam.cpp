/*
 * Decides, for every kind of seam, whether a call names the seam's file. Both the seam's file and
 * the call's path are compared with their folder canonicalized and their last component kept as
 * given, so a symlink as the final entry matches by its own name. The constructor puts the seam
 * into its kind's slot and the destructor empties the slot. Interposers reach the seam only
 * through ErrorThrough, which passes every call while the slot is empty.
 */
#include "tests/support/path_seam.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <system_error>

namespace testsupport {
namespace {

// The host path an *at call names, its folder resolved as the kernel resolves it.
std::filesystem::path Named(int dirFd, const char* name)
{
    const std::filesystem::path given(name);
    std::error_code error;
    if (given.is_absolute() || dirFd == AT_FDCWD) {
        return std::filesystem::weakly_canonical(given.parent_path(), error) / given.filename();
    }
    // A relative name under a folder descriptor is resolved against the path that /proc/self/fd
    // reports for that descriptor.
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(dirFd), error);
    return std::filesystem::weakly_canonical(folder / given.parent_path(), error) / given.filename();
}

}  // namespace

PathSeam::PathSeam(std::atomic<PathSeam*>& slot, const std::filesystem::path& file, int error, Refuse refuse)
    : slot_(slot), file_(std::filesystem::weakly_canonical(file.parent_path()) / file.filename()), error_(error),
      refuse_(refuse)
{
    if (slot_.exchange(this) != nullptr) {
        ADD_FAILURE() << "one seam of a kind at a time: the one before no longer sees its calls";
    }
}

PathSeam::~PathSeam()
{
    slot_ = nullptr;
}

int PathSeam::ErrorFor(int dirFd, const char* name)
{
    // With Refuse::Once, the first refusal lets every later call on the file through.
    if ((refuse_ == Refuse::Once && refused_ > 0) || name == nullptr || *name == '\0' || Named(dirFd, name) != file_) {
        return 0;
    }
    ++refused_;
    return error_;
}

int PathSeam::ErrorThrough(const std::atomic<PathSeam*>& slot, int dirFd, const char* name)
{
    PathSeam* seam = slot.load();
    return seam != nullptr ? seam->ErrorFor(dirFd, name) : 0;
}

}  // namespace testsupport
