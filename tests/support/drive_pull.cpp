/*
 * Every pull first renames the drive's folder "e" to "e-away". It then leaves the letter
 * unmounted, an empty folder, a link to a 0700 folder "private", or puts "e" back with an empty
 * tmpfs over it. Place and the two inspection methods look at what now stands where the drive's
 * paths lead. PutBack undoes the pull, so Take must come first.
 */
#include "tests/support/drive_pull.h"

#include "tests/support/file_tree.h"

#include <iterator>
#include <sys/stat.h>

namespace testsupport {

namespace fs = std::filesystem;

std::string PullName(Pull pull)
{
    switch (pull) {
    case Pull::Unplugged:
        return "unplugged";
    case Pull::EmptyMountPoint:
        return "empty mount point";
    case Pull::MountedOver:
        return "mounted over";
    case Pull::LinkInPlace:
        return "link in place";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

bool DrivePull::Take()
{
    fs::rename(machine_ / "e", machine_ / "e-away");
    switch (pull_) {
    case Pull::Unplugged:
        platform::UnmountDrive(u'E');
        return true;
    case Pull::EmptyMountPoint:
        fs::create_directory(machine_ / "e");
        return true;
    case Pull::MountedOver:
        // Moved back so the tmpfs covers the drive's own files rather than an empty spot.
        fs::rename(machine_ / "e-away", machine_ / "e");
        over_.emplace(BindMount::Empty{}, (machine_ / "e").string());
        // False when the tmpfs mount failed, as it does without root.
        return over_->Mounted();
    case Pull::LinkInPlace:
        fs::create_directory(machine_ / "private");
        ::chmod((machine_ / "private").c_str(), 0700);
        fs::create_directory_symlink(machine_ / "private", machine_ / "e");
        return true;
    }
    return false;
}

fs::path DrivePull::Place() const
{
    // The link at "e" leads into "private", so what is written through the drive lands there.
    return pull_ == Pull::LinkInPlace ? machine_ / "private" : machine_ / "e";
}

std::size_t DrivePull::EntriesInItsPlace() const
{
    if (!fs::exists(Place())) {
        return 0;
    }
    // Counts folders as well as files, at every depth.
    return static_cast<std::size_t>(std::distance(fs::recursive_directory_iterator(Place()), {}));
}

std::map<std::string, std::string> DrivePull::SnapshotOfItsPlace() const
{
    return fs::exists(Place()) ? SnapshotTree(Place()) : std::map<std::string, std::string>();
}

void DrivePull::PutBack(const platform::Drive& drive)
{
    if (pull_ == Pull::MountedOver) {
        // Destroying the BindMount detaches the tmpfs and uncovers the original folder, which
        // never left its place.
        over_.reset();
    } else {
        // remove_all removes a link itself, not its target, so "private" is removed separately;
        // for Unplugged nothing may stand at "e", and that is not an error.
        fs::remove_all(machine_ / "e");
        fs::remove_all(machine_ / "private");
        fs::rename(machine_ / "e-away", machine_ / "e");
    }
    platform::MountDrive(drive);
}

}  // namespace testsupport
