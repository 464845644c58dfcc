#pragma once
// A folder or a file made immutable for every account, root too (`chattr +i`), while the object
// lives: a folder of a drive that refuses new entries, a file that can be neither changed nor
// removed.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace testsupport {

class Immutable {
public:
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    // False where the file system or the account cannot make it so.
    bool Set() const { return set_; }

protected:
    Immutable(const std::filesystem::path& path, int openFlags)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | openFlags))
    {
        set_ = fd_ >= 0 && SetImmutable(true);
    }
    ~Immutable()
    {
        if (set_) {
            SetImmutable(false);
        }
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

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

class ReadOnlyFolder : public Immutable {
public:
    explicit ReadOnlyFolder(const std::filesystem::path& folder) : Immutable(folder, O_DIRECTORY) { }
};

class ImmutableFile : public Immutable {
public:
    explicit ImmutableFile(const std::filesystem::path& file) : Immutable(file, O_NOFOLLOW) { }
};

}  // namespace testsupport
