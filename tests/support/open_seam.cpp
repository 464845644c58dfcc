/*
 * Interposes openat for the test program: each call first asks the OpenSeam held in the file-local
 * slot, if one lives, whether the named file is to be refused, and then fails with that errno.
 * Every other call passes on to the next openat that the dynamic linker finds.
 */
#include "tests/support/open_seam.h"

#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>

namespace testsupport {
namespace {

std::atomic<PathSeam*> theSeam = nullptr;

}  // namespace

OpenSeam::OpenSeam(const std::filesystem::path& file, int error, Refuse refuse) : PathSeam(theSeam, file, error, refuse)
{
}

}  // namespace testsupport

extern "C" int openat(int dirFd, const char* name, int flags, ...)
{
    using Call = int (*)(int, const char*, int, ...);
    static const auto openatCall = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, "openat"));
    mode_t mode = 0;
    // The mode argument is passed only with O_CREAT or O_TMPFILE. O_TMPFILE includes the
    // O_DIRECTORY bit, so the whole mask is compared rather than any set bit.
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = va_arg(rest, mode_t);
        va_end(rest);
    }
    if (const int error = testsupport::PathSeam::ErrorThrough(testsupport::theSeam, dirFd, name); error != 0) {
        errno = error;
        return -1;
    }
    return openatCall(dirFd, name, flags, mode);
}
