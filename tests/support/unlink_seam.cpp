/*
 * Interposes unlinkat: while an UnlinkSeam sits in the file-local slot, a call naming its file
 * sets the seam's errno and returns -1. Other calls go to the next unlinkat found through
 * RTLD_NEXT.
 */
#include "tests/support/unlink_seam.h"

#include <cerrno>
#include <dlfcn.h>

namespace testsupport {
namespace {

std::atomic<PathSeam*> theSeam = nullptr;

}  // namespace

UnlinkSeam::UnlinkSeam(const std::filesystem::path& file, int error, Refuse refuse)
    : PathSeam(theSeam, file, error, refuse)
{
}

}  // namespace testsupport

extern "C" int unlinkat(int dirFd, const char* name, int flags)
{
    using Call = int (*)(int, const char*, int);
    static const auto unlinkatCall = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, "unlinkat"));
    if (const int error = testsupport::PathSeam::ErrorThrough(testsupport::theSeam, dirFd, name); error != 0) {
        errno = error;
        return -1;
    }
    return unlinkatCall(dirFd, name, flags);
}
