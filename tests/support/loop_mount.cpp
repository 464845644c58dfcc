#include "tests/support/loop_mount.h"

#include <cstdlib>
#include <filesystem>
#include <sys/mount.h>

namespace testsupport {

LoopMount::LoopMount(const std::string& folder, Kind kind)
    : folder_(folder), image_(folder + ".img"), options_(kind == Kind::Vfat ? "loop,utf8" : "loop")
{
    const bool vfat = kind == Kind::Vfat;
    const std::string mkfs = vfat ? "mkfs.vfat" : kind == Kind::Ext4 ? "mkfs.ext4" : "mkfs.ext2";
    const std::string make = vfat ? "mkfs.vfat -C '" + image_ + "' 16384"
                                  : "truncate -s 16M '" + image_ + "' && " + mkfs + " -q -F" +
                                        (kind == Kind::Ext4 ? "" : " -I 128") + " '" + image_ + "'";
    if (std::system((make + " >/dev/null 2>&1").c_str()) != 0) {
        why_ = mkfs + " cannot make an image here";
    } else if (!Mount()) {
        why_ = "the image cannot be mounted here (root and the file system in the kernel are needed)";
    } else {
        mounted_ = true;
    }
}

bool LoopMount::Mount() const
{
    return std::system(("mount -o " + options_ + " '" + image_ + "' '" + folder_ + "' 2>/dev/null").c_str()) == 0;
}

bool LoopMount::Debugfs(const std::string& request)
{
    if (!mounted_ || ::umount(folder_.c_str()) != 0) {
        return false;
    }
    const bool ran = std::system(("debugfs -w -R '" + request + "' '" + image_ + "' >/dev/null 2>&1").c_str()) == 0;
    mounted_ = Mount();
    return ran && mounted_;
}

LoopMount::~LoopMount()
{
    if (mounted_) {
        ::umount2(folder_.c_str(), MNT_DETACH);
    }
    std::filesystem::remove(image_);
}

}  // namespace testsupport
