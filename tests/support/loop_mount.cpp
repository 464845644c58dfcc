#include "tests/support/loop_mount.h"

#include <cstdlib>
#include <filesystem>
#include <sys/mount.h>

namespace testsupport {

LoopMount::LoopMount(const std::string& folder, Kind kind) : folder_(folder), image_(folder + ".img")
{
    const bool vfat = kind == Kind::Vfat;
    const std::string make = vfat ? "mkfs.vfat -C '" + image_ + "' 16384"
                                  : "truncate -s 16M '" + image_ + "' && mkfs.ext2 -q -F -I 128 '" + image_ + "'";
    const std::string options = vfat ? "loop,utf8" : "loop";
    if (std::system((make + " >/dev/null 2>&1").c_str()) != 0) {
        why_ = std::string(vfat ? "mkfs.vfat" : "mkfs.ext2") + " cannot make an image here";
    } else if (std::system(("mount -o " + options + " '" + image_ + "' '" + folder_ + "' 2>/dev/null").c_str()) != 0) {
        why_ = "the image cannot be mounted here (root and the file system in the kernel are needed)";
    } else {
        mounted_ = true;
    }
}

LoopMount::~LoopMount()
{
    if (mounted_) {
        ::umount2(folder_.c_str(), MNT_DETACH);
    }
    std::filesystem::remove(image_);
}

}  // namespace testsupport
