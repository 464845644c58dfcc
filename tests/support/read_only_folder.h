#pragma once
// A file or folder flag that binds every account, root too, while the object lives: immutable
// (`chattr +i`: a file that may neither change nor go, a folder that refuses new entries and to lose
// its own) or append-only (`chattr +a`: a folder that takes new entries but loses none).

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace testsupport {

class EntryFlag {
public:
    // flag: FS_IMMUTABLE_FL or FS_APPEND_FL.
    EntryFlag(const std::filesystem::path& entry, int flag)
        : fd_(::open(entry.c_str(), O_RDONLY | O_CLOEXEC)), flag_(flag)
    {
        set_ = fd_ >= 0 && SetFlag(true);
    }
    ~EntryFlag()
    {
        if (set_) {
            SetFlag(false);
        }
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    EntryFlag(const EntryFlag&) = delete;
    EntryFlag& operator=(const EntryFlag&) = delete;
    // False where the entry's file system or the account cannot set the flag.
    bool Set() const { return set_; }

private:
    bool SetFlag(bool on) const
    {
        int flags = 0;
        if (::ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) {
            return false;
        }
        flags = on ? flags | flag_ : flags & ~flag_;
        return ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }

    int fd_;
    int flag_;
    bool set_ = false;
};

// A folder made read-only for every account (immutable): a folder of a drive that refuses new
// entries.
class ReadOnlyFolder : public EntryFlag {
public:
    explicit ReadOnlyFolder(const std::filesystem::path& folder) : EntryFlag(folder, FS_IMMUTABLE_FL) { }
};

}  // namespace testsupport
