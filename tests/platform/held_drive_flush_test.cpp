// The flush of a held drive reports every write-back of the drive's file system that failed since the
// hold began, also one that another flush of that file system (another program's `sync -f`) learnt of
// first: the kernel tells a failed write-back only to the descriptors opened before it. The drive is
// an ext2 disk whose image lies on a small tmpfs; with the tmpfs full, the disk cannot take a new
// file's blocks, as a failing USB disk cannot.

#include "platform/drive_root.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "tests/platform/machine_fixture.h"
#include "tests/support/bind_mount.h"
#include "tests/support/loop_mount.h"
#include "tests/support/small_file_system.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Writes a new file on the drive through the program's own calls; its blocks wait in the cache.
bool WriteNewFile(const std::u16string& path)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const std::string text(64 * 1024, 'r');
    DWORD written = 0;
    const BOOL wrote = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return wrote != FALSE && written == text.size();
}

// Another program flushes the whole file system of the folder: 0, or the errno it was told.
int FlushedByAnother(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int error = fd < 0 || ::syncfs(fd) != 0 ? errno : 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return error;
}

class HeldDriveFlush : public MachineFixture { };

// The drive held, a file written, its write-back failed and seen by another program's flush, the
// disk then able to take writes again: the hold's flush still fails, so the job that wrote the file
// does not report it on the drive.
TEST_F(HeldDriveFlush, AWriteBackFailedSinceTheHoldFailsItsFlush)
{
    const testsupport::SmallFileSystem room(4 << 20);
    if (!room.Mounted()) {
        GTEST_SKIP() << room.Why();
    }
    const std::string diskFolder = room.Folder() + "/disk";
    fs::create_directory(diskFolder);
    const testsupport::LoopMount disk(diskFolder, testsupport::LoopMount::Kind::WholeSecondExt2);
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Why();
    }
    const std::string place = folder_ + "/e";
    fs::create_directory(place);
    const testsupport::BindMount drive(diskFolder, place);
    ASSERT_TRUE(drive.Mounted());
    ASSERT_TRUE(testsupport::StartMachine(folder_, testsupport::MachineProfile().Drive('E', "type = removable\n")));

    platform::HeldDriveRoot hold(u"E:\\");
    ASSERT_TRUE(hold.holds());
    const fs::path filler = room.Fill("filler");
    ASSERT_TRUE(WriteNewFile(u"E:\\run.dat"));
    ASSERT_NE(FlushedByAnother(place), 0) << "the disk could not take the file";
    fs::remove(filler);
    ASSERT_EQ(FlushedByAnother(place), 0) << "the disk takes writes again";

    EXPECT_NE(hold.Flush(), static_cast<DWORD>(ERROR_SUCCESS)) << "the failed write-back is the flush's failure";
}

}  // namespace
