#pragma once
// The drive E: of a test's machine (its folder "e" below the machine's folder) taken from its place
// behind the program's back, as a user, an unmount or an automounter may, and put back.

#include "platform/drives.h"
#include "tests/support/bind_mount.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace testsupport {

// How the drive goes away: pulled (its letter gone) with its folder moved away, unmounted, which
// leaves an empty folder where it was mounted, another disk mounted over its folder while the letter
// stays (an automounter answering a reset before the next poll), or its folder moved away and a link
// to a private folder of the user put in its place.
enum class Pull { Unplugged, EmptyMountPoint, MountedOver, LinkInPlace };

std::string PullName(Pull pull);

class DrivePull {
public:
    DrivePull(const std::filesystem::path& machine, Pull pull) : machine_(machine), pull_(pull) { }

    // False when the pull cannot be made here (mounting needs root).
    bool Take();
    // Where a path of the drive leads now: its place, or the folder the link there leads to.
    std::filesystem::path Place() const;
    // What was written where the drive was: the entries in its place (or behind the link there).
    std::size_t EntriesInItsPlace() const;
    // All that stands there, as SnapshotTree sees it; empty where nothing does.
    std::map<std::string, std::string> SnapshotOfItsPlace() const;
    // Puts the drive back in its place as it was taken, whatever was written in its stead.
    void PutBack(const platform::Drive& drive);

private:
    std::filesystem::path machine_;
    Pull pull_;
    std::optional<BindMount> over_;
};

}  // namespace testsupport
