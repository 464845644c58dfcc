#pragma once
// A folder made read-only for every account, root too (immutable), while the object lives: a folder
// of a drive that refuses new entries.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace testsupport {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::filesystem::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        set_ = fd_ >= 0 && SetImmutable(true);
    }
    ~ReadOnlyFolder()
    {
        if (set_) {
            SetImmutable(false);
        }
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    // False where the folder's file system or the account cannot make it so.
    bool Set() const { return set_; }

private:
    bool SetImmutable(bool on) const
    {
        int flags = 0;
        if (::ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) {
            return false;
        }
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        return ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }

    int fd_;
    bool set_ = false;
};

}  // namespace testsupport
