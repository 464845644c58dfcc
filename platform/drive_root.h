#pragma once
// A job's hold on its backup drive, or on a folder a job writes into. While one lives, the file
// functions reach the paths below the held folder only below the folder that was there when the
// hold began: each path's folder is opened from it without following a link or leaving its file
// system, and the last name is acted on relative to that open folder (HostPath::dirFd). A link on
// the way (for a hold of HeldLinks::Own, another account's link) fails the call with
// ERROR_CANT_ACCESS_FILE; a drive whose host folder was moved, unmounted or replaced meanwhile is
// never written by path. Other paths of the drive are untouched. A hold of a drive that holds
// nothing (the drive was not there, or not the one the drive table took) refuses every path of the
// drive for as long as it lives, as a lost hold does: nothing is reached there by path.

#include "platform/drives.h"

#include <memory>
#include <string_view>

namespace platform {

struct HeldRoot;

// The links that a hold follows on the way to a path below its folder.
enum class HeldLinks {
    None,
    // Those of the user or root, into other file systems too (platform/own_links.h).
    Own,
};

class HeldDriveRoot {
public:
    // root: "X:\" or any path on the drive. Holds nothing when the drive's root, as the drive table
    // took it, cannot be opened: every path of the drive then fails as on an absent drive.
    explicit HeldDriveRoot(std::u16string_view root);
    // Holds the folder "X:\a\b" (a link there is followed, once, now) rather than the drive's root.
    // Below a hold of its drive, it is reached as that hold reaches its paths (a link there that the
    // hold does not follow is refused). Holds nothing when it cannot be opened as a folder: its
    // paths are then reached as the other holds of its drive reach them (a restore makes a chosen
    // folder that is missing, below the hold of its drive's root).
    static std::unique_ptr<HeldDriveRoot> Folder(std::u16string_view folder, HeldLinks links = HeldLinks::None);
    ~HeldDriveRoot();
    HeldDriveRoot(const HeldDriveRoot&) = delete;
    HeldDriveRoot& operator=(const HeldDriveRoot&) = delete;

    bool holds() const;
    // True when `path` ("X:\...") lies on the drive of the hold.
    bool OnDrive(std::u16string_view path) const;
    // True while the drive table still maps the letter to the root that was opened and that root,
    // not a link, a folder or another file system, stands at its folder; for a folder's hold, while
    // its path (a link there followed) still reaches the folder opened. When it answers false the
    // hold is lost: from now on every path on the drive fails as on an absent drive, so that nothing
    // more is written to the root held, and it answers false again, the drive back in place or not.
    bool StillHeld();
    // StillHeld, and the held folder's file system still answers for it. A file system shut down in
    // place (a disk that stopped answering) keeps its mount and its root's identity, so only asking
    // it tells; the hold is then lost as above. Costs a few calls: for a step that failed as a
    // device gone fails.
    bool StillAnswers();
    // Puts everything written to the held drive's file system on its disk, through the root held,
    // not its path, as the thread's waits for a disk go (platform/disk_wait.h: a slow disk can take
    // minutes). ERROR_SUCCESS, or the Windows error of the flush (also of a write-back that failed
    // since the hold began).
    DWORD Flush();

private:
    HeldDriveRoot() = default;
    std::shared_ptr<HeldRoot> root_;
};

// Points host (as ToHostPath maps it) below the held root of its drive, when one is held: dirFd
// becomes the opened folder of the last name, or host.error is set when that cannot be opened.
void PlaceBelowHeldRoot(HostPath& host);
// Opens `name` below dirFd as open(2) would with `flags`, but fails (ELOOP, EXDEV) rather than
// follow a link or enter a mount on the way: how the folders of a held drive are opened.
int OpenBeneath(int dirFd, const char* name, int flags);
// Opens host's last name, below a held root, as a folder with `flags`, following the links its hold
// follows; -1 with errno as OpenBeneath.
int OpenHeldFolder(const HostPath& host, int flags);
// Owns fd, the folder host just opened (relative to host.dirFd): on a held drive the paths below
// that folder are then reached through it, with no look-up of their own.
std::shared_ptr<const UniqueFd> KeepOpenedFolder(const HostPath& host, int fd);
// Forgets the opened folders at and below host, a folder that was just removed or renamed.
void ForgetHeldFolders(const HostPath& host);

}  // namespace platform
