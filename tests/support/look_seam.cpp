/*
 * Defines statx and fstatat in the test program, so the program's looks at files reach this code
 * first. Each asks PathSeam::ErrorThrough, with this file's own seam pointer, whether the look is
 * refused. A nonzero error becomes errno with -1. Otherwise the call goes on to the C library's
 * function, found once with dlsym(RTLD_NEXT). A LookSeam registers itself by handing theSeam to
 * the PathSeam constructor.
 */
#include "tests/support/look_seam.h"

#include <cerrno>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace testsupport {
namespace {

// Belongs to the look calls alone, apart from any other seam's pointer.
std::atomic<PathSeam*> theSeam = nullptr;

}  // namespace

LookSeam::LookSeam(const std::filesystem::path& file, int error, Refuse refuse) : PathSeam(theSeam, file, error, refuse)
{
}

}  // namespace testsupport

extern "C" int statx(int dirFd, const char* name, int flags, unsigned int mask, struct statx* found)
{
    using Call = int (*)(int, const char*, int, unsigned int, struct statx*);
    static const auto statxCall = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, "statx"));
    // Both the folder descriptor and the name as given reach the seam, so it can judge names
    // relative to a folder.
    if (const int error = testsupport::PathSeam::ErrorThrough(testsupport::theSeam, dirFd, name); error != 0) {
        errno = error;
        return -1;
    }
    return statxCall(dirFd, name, flags, mask, found);
}

// The look that tells whose a file is.
extern "C" int fstatat(int dirFd, const char* name, struct stat* found, int flags)
{
    using Call = int (*)(int, const char*, struct stat*, int);
    static const auto fstatatCall = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, "fstatat"));
    if (const int error = testsupport::PathSeam::ErrorThrough(testsupport::theSeam, dirFd, name); error != 0) {
        errno = error;
        return -1;
    }
    return fstatatCall(dirFd, name, found, flags);
}
