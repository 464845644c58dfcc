#pragma once
// An ext4 disk whose own store runs out of room under it, as a failing disk stops taking writes:
// what the file system is given waits in its cache as on any disk, so a job's copies and lists
// land, and what is then written out past the room left fails. Where it cannot be made (root,
// tmpfs, loop devices and ext4 are needed), Why() says so and the test skips.

#include "tests/support/loop_mount.h"
#include "tests/support/small_file_system.h"

#include <cstddef>
#include <memory>
#include <string>

namespace testsupport {

class FailingDisk {
public:
    FailingDisk();

    bool Mounted() const { return disk_ && disk_->Mounted(); }
    const std::string& Why() const { return disk_ ? disk_->Why() : store_.Why(); }
    // The mounted file system, to make a TempDrive in.
    const std::string& Folder() const { return folder_; }
    // From now on the store takes about `room` more bytes of what the file system writes out.
    void LeaveRoom(std::size_t room) const;

private:
    SmallFileSystem store_{64 << 20};
    std::string folder_;
    std::unique_ptr<LoopMount> disk_;
};

}  // namespace testsupport
