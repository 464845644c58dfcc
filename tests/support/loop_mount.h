#pragma once
// A small disk image of a given file system mounted on a folder for the life of the object, as a
// drive of that kind (root, the mkfs tool and the file system in the kernel); Why() says what is
// missing, and the test skips.

#include <cstddef>
#include <functional>
#include <string>

namespace testsupport {

class LoopMount {
public:
    enum class Kind {
        Vfat,
        // ext2 with 128-byte inodes: times in whole seconds, as old ext, FAT and many cards keep them.
        WholeSecondExt2,
        // ext4 as a USB disk carries it: what is written waits in the cache until the file system
        // is flushed or its commit comes; no timer of its own writes it out meanwhile, though another
        // process's sync may, so a test asserts only what a flush must have put on the disk.
        Ext4,
    };
    LoopMount(const std::string& folder, Kind kind);
    ~LoopMount();
    LoopMount(const LoopMount&) = delete;
    LoopMount& operator=(const LoopMount&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Image() const { return image_; }
    const std::string& Why() const { return why_; }

    // Runs a debugfs request on the disk (ext2) with it unmounted, then mounts it again from the same
    // device: for what a mounted file system does not let be written, such as a change time. False
    // when debugfs cannot run or the disk cannot be mounted again.
    bool Debugfs(const std::string& request);
    // Cuts the file system off from its disk as a disk pulled without eject is: what is not on the
    // disk yet is lost. False when the file system cannot be cut off.
    bool PullOut() const;
    // PullOut, with every block of the disk (its folders, names and file records) kept in memory
    // until the next mount or the end of the object: the file system still lists the disk and finds
    // its files, as it does with all it had just read, and only the files' opens fail. After a plain
    // PullOut what still lists depends on what memory was short of since. False when either cannot
    // be done.
    bool PullOutKeepingItsFolders();
    // PullOut, and from then on every read of the disk fails, as a pulled disk's do: the file system
    // answers only from what it read before. False when either cannot be done.
    bool PullOutAndFailReads() const;
    // Mounts the image again, as the disk plugged back in; false when it cannot be.
    bool Remount();
    // Mounts the file system again in place, read-only (as a system mounts a disk that shows errors:
    // every change is refused, EROFS) or read-write again: the same mount, the same file system.
    // False when that cannot be done.
    bool SetReadOnly(bool readOnly) const;
    // Unmounts the disk and makes it anew as a file system of kind on the same loop device, then
    // mounts it: another disk with the device number of the one before, as a card put into the same
    // reader gets. False when that cannot be done.
    bool Remake(Kind kind);

private:
    bool Mount() const;
    bool Mount(const std::string& disk, const std::string& options) const;
    // Runs step on the loop device the disk is mounted from, with the disk unmounted, then mounts
    // that device again; false when any of it fails.
    bool WhileUnmounted(const std::function<bool(const std::string& device)>& step);
    // Lets go of what PullOutKeepingItsFolders holds in memory.
    void LetGoOfTheBlocks();

    std::string folder_;
    std::string image_;
    std::string options_;
    bool mounted_ = false;
    std::string why_;
    // The disk's device mapped and locked in memory by PullOutKeepingItsFolders.
    void* blocks_ = nullptr;
    std::size_t blocksSize_ = 0;
};

}  // namespace testsupport
