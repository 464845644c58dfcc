#include "tests/support/loop_mount.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {
namespace {

// The kernel's shut-down request (older headers lack it) and its flag that drops the journal's
// unwritten part with the rest of the cache.
constexpr unsigned long kShutDown = _IOR('X', 125, std::uint32_t);
constexpr std::uint32_t kNoLogFlush = 0x2;

struct Recipe {
    const char* tool;
    std::string make;
    const char* options;
};

Recipe RecipeOf(LoopMount::Kind kind, const std::string& image)
{
    switch (kind) {
    case LoopMount::Kind::Vfat:
        return {"mkfs.vfat", "mkfs.vfat -C '" + image + "' 16384", "loop,utf8"};
    case LoopMount::Kind::WholeSecondExt2:
        return {"mkfs.ext2", "truncate -s 16M '" + image + "' && mkfs.ext2 -q -F -I 128 '" + image + "'", "loop"};
    case LoopMount::Kind::Ext4:
        break;
    }
    // The inode tables are left to the kernel and not filled in after the mount, and the journal
    // commits only when asked (not every 5 s, which a test may or may not straddle), so nothing
    // but what is written through the file system, and flushed, reaches the disk.
    return {"mkfs.ext4", "truncate -s 32M '" + image + "' && mkfs.ext4 -q -F '" + image + "'",
            "loop,noinit_itable,commit=600"};
}

}  // namespace

LoopMount::LoopMount(const std::string& folder, Kind kind) : folder_(folder), image_(folder + ".img")
{
    const Recipe recipe = RecipeOf(kind, image_);
    options_ = recipe.options;
    if (std::system((recipe.make + " >/dev/null 2>&1").c_str()) != 0) {
        why_ = std::string(recipe.tool) + " cannot make an image here";
    } else if (!Remount()) {
        why_ = "the image cannot be mounted here (root and the file system in the kernel are needed)";
    }
}

LoopMount::~LoopMount()
{
    if (mounted_) {
        ::umount2(folder_.c_str(), MNT_DETACH);
    }
    std::filesystem::remove(image_);
}

bool LoopMount::PullOut() const
{
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::uint32_t flags = kNoLogFlush;
    const bool cut = fd >= 0 && ::ioctl(fd, kShutDown, &flags) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return cut;
}

bool LoopMount::Remount()
{
    if (mounted_ && ::umount2(folder_.c_str(), 0) != 0) {
        return false;
    }
    mounted_ = Mount();
    return mounted_;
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

}  // namespace testsupport
