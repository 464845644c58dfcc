#pragma once
// A folder bound onto another, or an empty file system mounted on it, for the life of the object,
// as a disk mounted there (root only).

#include <sys/mount.h>

#include <string>

namespace testsupport {

class BindMount {
public:
    BindMount(const std::string& folder, const std::string& onto)
        : onto_(onto), mounted_(::mount(folder.c_str(), onto.c_str(), nullptr, MS_BIND, nullptr) == 0)
    {
    }
    // An empty tmpfs on onto: another disk mounted over what was there.
    struct Empty { };
    BindMount(Empty, const std::string& onto)
        : onto_(onto), mounted_(::mount("none", onto.c_str(), "tmpfs", 0, "size=16m") == 0)
    {
    }
    ~BindMount()
    {
        if (mounted_) {
            ::umount2(onto_.c_str(), MNT_DETACH);
        }
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;
    bool Mounted() const { return mounted_; }

private:
    std::string onto_;
    bool mounted_;
};

}  // namespace testsupport
