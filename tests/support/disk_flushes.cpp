/*
 * Defines fsync and syncfs in the test program itself, so the program's flushes reach Flushed
 * first. Flushed asks the one live FlushSeam's step, published through theStep: a nonzero result
 * becomes errno and -1. Otherwise the call goes on to the C library's own function, found with
 * dlsym(RTLD_NEXT). FileSystemFlushes installs a step that counts the flushes of one device and,
 * once failing, fails its syncfs calls with EIO.
 */
#include "tests/support/disk_flushes.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utility>

namespace testsupport {
namespace {

std::atomic<const FlushSeam::Step*> theStep = nullptr;

// The C library's call, after the seam's say.
int Flushed(int fd, Flush flush)
{
    using Call = int (*)(int);
    // Resolved once, on the first flush; static initialization is thread-safe, so concurrent first
    // flushes do not race.
    static const auto fsyncCall = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, "fsync"));
    static const auto syncfsCall = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, "syncfs"));
    if (const FlushSeam::Step* step = theStep.load()) {
        if (const int error = (*step)(fd, flush); error != 0) {
            errno = error;
            return -1;
        }
    }
    return flush == Flush::File ? fsyncCall(fd) : syncfsCall(fd);
}

dev_t DeviceOf(const std::string& folder)
{
    struct stat info { };
    return ::stat(folder.c_str(), &info) == 0 ? info.st_dev : 0;
}

}  // namespace

FlushSeam::FlushSeam(Step step) : step_(std::move(step))
{
    // exchange hands back the seam that was live; a non-null one is displaced and stops seeing
    // flushes.
    if (theStep.exchange(&step_) != nullptr) {
        ADD_FAILURE() << "one flush seam at a time: the one before no longer sees the flushes";
    }
}

FlushSeam::~FlushSeam()
{
    theStep = nullptr;
}

// seam_ is declared after device_, count_ and failing_, so all three are set before the step can
// run.
FileSystemFlushes::FileSystemFlushes(const std::string& folder)
    : device_(DeviceOf(folder)), seam_([this](int fd, Flush flush) {
          struct stat info { };
          // Flushes of descriptors on other devices, or ones fstat cannot read, pass through
          // uncounted.
          if (::fstat(fd, &info) != 0 || info.st_dev != device_) {
              return 0;
          }
          ++count_;
          // fsync of single files still succeeds while failing; only syncfs of the whole file
          // system gets EIO.
          return flush == Flush::FileSystem && failing_ ? EIO : 0;
      })
{
}

}  // namespace testsupport

extern "C" int fsync(int fd)
{
    return testsupport::Flushed(fd, testsupport::Flush::File);
}

extern "C" int syncfs(int fd)
{
    return testsupport::Flushed(fd, testsupport::Flush::FileSystem);
}
