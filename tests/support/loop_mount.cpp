#include "tests/support/loop_mount.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace testsupport {
namespace {

// The kernel's shut-down request (older headers lack it) and its flag that drops the journal's
// unwritten part with the rest of the cache.
constexpr unsigned long kShutDown = _IOR('X', 125, std::uint32_t);
constexpr std::uint32_t kNoLogFlush = 0x2;

struct Recipe {
    const char* tool;
    const char* arguments;
    const char* size;
    const char* options;  // beside "loop" for the image
    // The shell command that makes the file system on disk (an image or a device).
    std::string Make(const std::string& disk) const
    {
        return std::string(tool) + " " + arguments + " '" + disk + "' >/dev/null 2>&1";
    }
};

Recipe RecipeOf(LoopMount::Kind kind)
{
    switch (kind) {
    case LoopMount::Kind::Vfat:
        return {"mkfs.vfat", "", "16M", "utf8"};
    case LoopMount::Kind::WholeSecondExt2:
        return {"mkfs.ext2", "-q -F -I 128", "16M", ""};
    case LoopMount::Kind::Ext4:
        break;
    }
    // The inode tables are left to the kernel and not filled in after the mount, and the journal
    // commits only when asked (not every 5 s, which a test may or may not straddle), so nothing
    // but what is written through the file system, and flushed, reaches the disk.
    return {"mkfs.ext4", "-q -F", "32M", "noinit_itable,commit=600"};
}

// The loop device whose file system is mounted on folder ("/dev/loop3"), or "".
std::string LoopDeviceOf(const std::string& folder)
{
    struct stat mounted { };
    if (::stat(folder.c_str(), &mounted) != 0) {
        return {};
    }
    std::ifstream event("/sys/dev/block/" + std::to_string(major(mounted.st_dev)) + ":" +
                        std::to_string(minor(mounted.st_dev)) + "/uevent");
    for (std::string line; std::getline(event, line);) {
        if (line.starts_with("DEVNAME=loop")) {
            return "/dev/" + line.substr(8);
        }
    }
    return {};
}

}  // namespace

LoopMount::LoopMount(const std::string& folder, Kind kind) : folder_(folder), image_(folder + ".img")
{
    const Recipe recipe = RecipeOf(kind);
    options_ = recipe.options;
    if (std::system(
            ("truncate -s " + std::string(recipe.size) + " '" + image_ + "' && " + recipe.Make(image_)).c_str()) != 0) {
        why_ = std::string(recipe.tool) + " cannot make an image here";
    } else if (!Remount()) {
        why_ = "the image cannot be mounted here (root and the file system in the kernel are needed)";
    }
}

LoopMount::~LoopMount()
{
    LetGoOfTheBlocks();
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

bool LoopMount::PullOutKeepingItsFolders()
{
    // The file system reads its folders and file records through the device's own cache, so
    // those pages, locked, stay whatever memory is short of.
    const std::string device = LoopDeviceOf(folder_);
    const int fd = device.empty() ? -1 : ::open(device.c_str(), O_RDONLY | O_CLOEXEC);
    const off_t size = fd >= 0 ? ::lseek(fd, 0, SEEK_END) : -1;
    void* blocks =
        size > 0 ? ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
    if (fd >= 0) {
        ::close(fd);
    }
    if (blocks == MAP_FAILED) {
        return false;
    }
    LetGoOfTheBlocks();
    blocks_ = blocks;
    blocksSize_ = static_cast<std::size_t>(size);
    return ::mlock(blocks_, blocksSize_) == 0 && PullOut();
}

void LoopMount::LetGoOfTheBlocks()
{
    if (blocks_ != nullptr) {
        ::munmap(blocks_, blocksSize_);
        blocks_ = nullptr;
    }
}

bool LoopMount::PullOutAndFailReads() const
{
    if (!PullOut()) {
        return false;
    }
    // The device shrunk to one sector: a read past it fails, and what it cached of the rest is
    // dropped. The image keeps its size, so the next mount finds the disk whole.
    const std::string device = LoopDeviceOf(folder_);
    const int fd = device.empty() ? -1 : ::open(device.c_str(), O_RDONLY | O_CLOEXEC);
    loop_info64 status{};
    bool shrunk = fd >= 0 && ::ioctl(fd, LOOP_GET_STATUS64, &status) == 0;
    status.lo_sizelimit = 512;
    shrunk = shrunk && ::ioctl(fd, LOOP_SET_STATUS64, &status) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return shrunk;
}

bool LoopMount::Remount()
{
    LetGoOfTheBlocks();
    if (mounted_ && ::umount2(folder_.c_str(), 0) != 0) {
        return false;
    }
    mounted_ = Mount();
    return mounted_;
}

bool LoopMount::SetReadOnly(bool readOnly) const
{
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return mounted_ && ::mount(nullptr, folder_.c_str(), nullptr, flags, options_.c_str()) == 0;
}

bool LoopMount::Remake(Kind kind)
{
    const Recipe recipe = RecipeOf(kind);
    return WhileUnmounted([&](const std::string& device) {
        options_ = recipe.options;
        return std::system(recipe.Make(device).c_str()) == 0;
    });
}

bool LoopMount::Debugfs(const std::string& request)
{
    return WhileUnmounted([&request](const std::string& device) {
        return std::system(("debugfs -w -R '" + request + "' '" + device + "' >/dev/null 2>&1").c_str()) == 0;
    });
}

bool LoopMount::Mount() const
{
    return Mount(image_, options_.empty() ? "loop" : "loop," + options_);
}

bool LoopMount::Mount(const std::string& disk, const std::string& options) const
{
    const std::string given = options.empty() ? "" : "-o " + options + " ";
    return std::system(("mount " + given + "'" + disk + "' '" + folder_ + "' 2>/dev/null").c_str()) == 0;
}

bool LoopMount::WhileUnmounted(const std::function<bool(const std::string& device)>& step)
{
    const std::string device = mounted_ ? LoopDeviceOf(folder_) : std::string();
    // Held open, the device outlasts the unmount, which would otherwise let it go.
    const int held = device.empty() ? -1 : ::open(device.c_str(), O_RDONLY | O_CLOEXEC);
    if (held < 0) {
        return false;
    }
    bool done = false;
    if (::umount(folder_.c_str()) == 0) {
        done = step(device);
        mounted_ = Mount(device, options_);
    }
    ::close(held);
    return done && mounted_;
}

}  // namespace testsupport
