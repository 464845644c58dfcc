/*
 * Makes an ext4 loop disk on a 64 MiB SmallFileSystem store, and fills that store on request so
 * its writes run out.
 */
#include "tests/support/failing_disk.h"

#include <filesystem>

namespace testsupport {

FailingDisk::FailingDisk() : folder_(store_.Folder() + "/disk")
{
    // Without the store, disk_ stays null: Mounted() is false and Why() reports the store's
    // reason.
    if (store_.Mounted()) {
        std::filesystem::create_directory(folder_);
        disk_ = std::make_unique<LoopMount>(folder_, LoopMount::Kind::Ext4);
    }
}

void FailingDisk::LeaveRoom(std::size_t room) const
{
    store_.Fill("filler", room);
}

}  // namespace testsupport
