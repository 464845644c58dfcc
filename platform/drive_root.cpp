#include "platform/drive_root.h"

#include "platform/disk_wait.h"
#include "platform/errors.h"
#include "platform/host_case.h"
#include "platform/own_links.h"
#include "platform/text.h"
#include "platform/unique_fd.h"

#include <algorithm>
#include <fcntl.h>
#include <linux/openat2.h>
#include <list>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace platform {

struct HeldRoot {
    char16_t letter = 0;
    std::string hostFolder;
    // The held folder as ToHostPath writes it and as matched to the names on disk ("" for "/"):
    // the paths that start with either are reached below fd.
    std::string folder;
    std::string matchedFolder;
    bool wholeDrive = true;
    HeldLinks links = HeldLinks::None;
    // Null for a hold of nothing, which refuses every path of its drive (lost from the start).
    std::shared_ptr<const UniqueFd> fd;
    // The root opened for reading, which the flush needs (an O_PATH descriptor cannot be flushed):
    // opened with the hold, so that the flush also reports a write-back that failed meanwhile.
    UniqueFd flushFd;
    FileIdentity identity;
    bool lost = false;
};

namespace {

// Folders opened below a held root, most recent first, so that the files of one folder (or of the
// folders a job moves between: the same folder in each run of a history) cost no look-up each.
struct OpenedFolder {
    const HeldRoot* root = nullptr;
    std::string path;  // the folder's host path
    std::shared_ptr<const UniqueFd> fd;
};

// Jobs run on the window's thread, and the program's other threads (the loop's watchers) touch no
// file: the holds need no lock.
struct Holds {
    std::vector<std::weak_ptr<HeldRoot>> held;
    std::list<OpenedFolder> opened;
    unsigned count = 0;
};

constexpr std::size_t kOpenedFolders = 64;

// Never destroyed: a hold may end in a static's destructor.
Holds& TheHolds()
{
    static Holds& holds = *new Holds;
    return holds;
}

bool Covers(const std::string& folder, const std::string& path)
{
    return path.size() >= folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

// The live hold of the letter that held is true of: a hold of nothing, whose refusal no other hold
// lifts, else the one with the longest folder.
template <class Held> std::shared_ptr<HeldRoot> HeldFor(char16_t letter, Held&& held)
{
    std::shared_ptr<HeldRoot> found;
    for (const std::weak_ptr<HeldRoot>& weak : TheHolds().held) {
        std::shared_ptr<HeldRoot> root = weak.lock();
        if (!root || root->letter != letter || !held(*root)) {
            continue;
        }
        if (root->fd == nullptr) {
            return root;
        }
        if (!found || root->folder.size() > found->folder.size()) {
            found = std::move(root);
        }
    }
    return found;
}

// The hold that the host path lies below, and the length of the path's leading held folder.
std::shared_ptr<HeldRoot> HeldFor(const HostPath& host, std::size_t& folderLength)
{
    std::shared_ptr<HeldRoot> root = HeldFor(host.drive, [&host](const HeldRoot& held) {
        return Covers(held.folder, host.path) || Covers(held.matchedFolder, host.path);
    });
    if (root) {
        folderLength = Covers(root->folder, host.path) ? root->folder.size() : root->matchedFolder.size();
    }
    return root;
}

void AddHold(const std::shared_ptr<HeldRoot>& held)
{
    Holds& holds = TheHolds();
    std::erase_if(holds.held, [](const std::weak_ptr<HeldRoot>& weak) { return weak.expired(); });
    holds.held.push_back(held);
    ++holds.count;
}

// A hold of the whole drive that holds nothing: lost from the start, so that every path of the
// drive fails rather than reach whatever stands at its place now by path.
std::shared_ptr<HeldRoot> HoldOfNothing(char16_t letter)
{
    auto held = std::make_shared<HeldRoot>();
    held->letter = letter;
    held->lost = true;
    AddHold(held);
    return held;
}

void KeepOpened(const HeldRoot& root, std::string path, std::shared_ptr<const UniqueFd> fd)
{
    Holds& holds = TheHolds();
    std::erase_if(holds.opened, [&path](const OpenedFolder& folder) { return folder.path == path; });
    holds.opened.push_front({&root, std::move(path), std::move(fd)});
    if (holds.opened.size() > kOpenedFolders) {
        holds.opened.pop_back();
    }
}

// The folder `name` below dirFd, opened with flags and the links the root follows.
int OpenFolderAs(const HeldRoot& root, int dirFd, const char* name, int flags)
{
    return root.links == HeldLinks::Own ? OpenFollowingOwnLinks(dirFd, name, flags).Release()
                                        : OpenBeneath(dirFd, name, flags);
}

// The folder `relative` below the root (its host path `path`), opened as the root's links allow.
std::shared_ptr<const UniqueFd> OpenBelow(const HeldRoot& root, const std::string& relative, std::string path)
{
    Holds& holds = TheHolds();
    for (auto it = holds.opened.begin(); it != holds.opened.end(); ++it) {
        if (it->root == &root && it->path == path) {
            holds.opened.splice(holds.opened.begin(), holds.opened, it);
            return it->fd;
        }
    }
    const int fd = OpenFolderAs(root, root.fd->get(), relative.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    auto opened = std::make_shared<const UniqueFd>(fd);
    KeepOpened(root, std::move(path), opened);
    return opened;
}

UniqueFd OpenForFlush(int rootFd)
{
    return UniqueFd(RetryOnInterrupt([rootFd] { return ::openat(rootFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
}

DWORD HeldPathError(int error)
{
    switch (error) {
    case ELOOP:
    case EXDEV:
        return ERROR_CANT_ACCESS_FILE;
    case ENOENT:
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    default:
        return WindowsErrorFromErrno(error);
    }
}

bool DriveStillThere(const HeldRoot& root)
{
    const std::optional<Drive> drive = FindDrive(root.letter);
    return drive && drive->hostFolder == root.hostFolder && drive->root == root.identity &&
           FolderIdentity(drive->hostFolder) == root.identity;
}

// A held folder was reached through a link at its place, if one stood there: what its path reaches
// now is the folder or not.
bool FolderStillThere(const HeldRoot& root)
{
    struct stat info { };
    return ::stat(root.hostFolder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           FileIdentity{info.st_dev, info.st_ino} == root.identity;
}

bool DeviceGone(int error)
{
    return error == EIO || error == ENXIO || error == ENODEV || error == ENOMEDIUM || error == ESHUTDOWN ||
           error == ENOTCONN;
}

// Reading the folder's entries may be answered from the cache of a file system that no longer
// answers its disk; a flush of the folder is not.
bool Answers(const HeldRoot& root)
{
    const UniqueFd folder(OpenBeneath(root.fd->get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) {
        return !DeviceGone(errno);
    }
    return WaitForDisk(folder.get(), DiskWait::File) == 0 || !DeviceGone(errno);
}

}  // namespace

HeldDriveRoot::HeldDriveRoot(std::u16string_view root)
{
    if (root.empty()) {
        return;
    }
    const char16_t letter = UpperChar(root.front());
    if (std::shared_ptr<HeldRoot> held = HeldFor(letter, [](const HeldRoot& held) { return held.wholeDrive; })) {
        root_ = std::move(held);
        return;
    }
    const std::optional<Drive> drive = FindDrive(letter);
    if (!drive || drive->root.device == 0) {
        root_ = HoldOfNothing(letter);
        return;
    }
    // Only the root the table took is the drive: not a link put at its folder, nor what an unmount
    // left there or a later mount put over it.
    UniqueFd fd(::open(drive->hostFolder.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info { };
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !(FileIdentity{info.st_dev, info.st_ino} == drive->root)) {
        root_ = HoldOfNothing(letter);
        return;
    }
    auto held = std::make_shared<HeldRoot>();
    held->letter = letter;
    held->hostFolder = drive->hostFolder;
    held->folder = drive->hostFolder == "/" ? std::string() : drive->hostFolder;
    held->matchedFolder = held->folder;
    held->fd = std::make_shared<const UniqueFd>(std::move(fd));
    held->flushFd = OpenForFlush(held->fd->get());
    held->identity = {info.st_dev, info.st_ino};
    AddHold(held);
    root_ = std::move(held);
}

std::unique_ptr<HeldDriveRoot> HeldDriveRoot::Folder(std::u16string_view folder, HeldLinks links)
{
    std::unique_ptr<HeldDriveRoot> hold(new HeldDriveRoot);
    HostPath host = ToHostPath(folder);
    if (!host.ok()) {
        return hold;
    }
    std::string written = host.path;
    // Below another hold of its drive, the folder is reached as that hold reaches its paths.
    const int fd = WithCaseFallback(host, [&host](int dirFd, const char* name) {
        constexpr int kFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
        return host.held() ? OpenHeldFolder(host, kFlags)
                           : RetryOnInterrupt([&] { return ::openat(dirFd, name, kFlags); });
    });
    struct stat info { };
    UniqueFd opened(fd);
    if (!opened.valid() || ::fstat(opened.get(), &info) != 0) {
        return hold;
    }
    auto held = std::make_shared<HeldRoot>();
    held->letter = host.drive;
    held->hostFolder = host.path;
    held->folder = written == "/" ? std::string() : std::move(written);
    held->matchedFolder = host.path == "/" ? std::string() : host.path;
    held->wholeDrive = false;
    held->links = links;
    held->fd = std::make_shared<const UniqueFd>(std::move(opened));
    held->identity = {info.st_dev, info.st_ino};
    AddHold(held);
    hold->root_ = std::move(held);
    return hold;
}

HeldDriveRoot::~HeldDriveRoot()
{
    if (!root_) {
        return;
    }
    if (root_.use_count() > 1) {
        return;
    }
    Holds& holds = TheHolds();
    std::erase_if(holds.opened, [this](const OpenedFolder& folder) { return folder.root == root_.get(); });
    std::erase_if(holds.held, [this](const std::weak_ptr<HeldRoot>& weak) { return weak.lock() == root_; });
    root_.reset();
    --holds.count;
}

bool HeldDriveRoot::holds() const
{
    return root_ != nullptr && root_->fd != nullptr;
}

bool HeldDriveRoot::OnDrive(std::u16string_view path) const
{
    return root_ && path.size() >= 2 && path[1] == u':' && UpperChar(path[0]) == root_->letter;
}

bool HeldDriveRoot::StillHeld()
{
    // Every path through a lost hold is refused, even once the drive is back in place.
    if (!root_ || root_->lost) {
        return false;
    }
    if (root_->wholeDrive ? DriveStillThere(*root_) : FolderStillThere(*root_)) {
        return true;
    }
    root_->lost = true;
    return false;
}

bool HeldDriveRoot::StillAnswers()
{
    if (!StillHeld()) {
        return false;
    }
    if (Answers(*root_)) {
        return true;
    }
    root_->lost = true;
    return false;
}

DWORD HeldDriveRoot::Flush()
{
    if (!holds()) {
        return ERROR_PATH_NOT_FOUND;
    }
    if (!root_->flushFd.valid()) {
        root_->flushFd = OpenForFlush(root_->fd->get());
        if (!root_->flushFd.valid()) {
            return WindowsErrorFromErrno(errno);
        }
    }
    return WaitForDisk(root_->flushFd.get(), DiskWait::FileSystem) == 0 ? ERROR_SUCCESS : WindowsErrorFromErrno(errno);
}

void PlaceBelowHeldRoot(HostPath& host)
{
    host.dirFd = AT_FDCWD;
    host.nameStart = 0;
    host.folder.reset();
    if (TheHolds().count == 0 || !host.ok()) {
        return;
    }
    std::size_t folderLength = 0;
    const std::shared_ptr<HeldRoot> root = HeldFor(host, folderLength);
    if (!root) {
        return;
    }
    // A path that cannot be placed below the root is reached no other way: every *at call with it
    // fails, so that a caller going on after the error cannot reach the drive by its whole path.
    const auto refuse = [&host](DWORD error) {
        host.error = error;
        host.dirFd = -1;
        host.nameStart = host.path.size();
        host.folder.reset();
    };
    if (root->lost) {
        refuse(ERROR_PATH_NOT_FOUND);
        return;
    }
    std::size_t lastSlash = host.path.find_last_of('/');
    if (host.path.size() == folderLength) {
        host.folder = root->fd;
        host.nameStart = host.path.size();
    } else if (lastSlash == folderLength) {
        host.folder = root->fd;
        host.nameStart = lastSlash + 1;
    } else {
        const auto relativeOf = [&host, folderLength](std::size_t end) {
            return host.path.substr(folderLength + 1, end - folderLength - 1);
        };
        host.folder = OpenBelow(*root, relativeOf(lastSlash), host.path.substr(0, lastSlash));
        if (!host.folder && (errno == ENOENT || errno == ENOTDIR)) {
            HostPath parent = host;
            parent.path.resize(lastSlash);
            if (MatchCase(parent)) {
                host.path = parent.path + host.path.substr(lastSlash);
                lastSlash = parent.path.size();
                host.folder = OpenBelow(*root, relativeOf(lastSlash), std::move(parent.path));
            }
        }
        if (!host.folder) {
            refuse(HeldPathError(errno));
            return;
        }
        host.nameStart = lastSlash + 1;
    }
    host.dirFd = host.folder->get();
}

int OpenBeneath(int dirFd, const char* name, int flags)
{
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | RESOLVE_NO_XDEV;
    return static_cast<int>(RetryOnInterrupt([&] { return ::syscall(SYS_openat2, dirFd, name, &how, sizeof how); }));
}

int OpenHeldFolder(const HostPath& host, int flags)
{
    std::size_t folderLength = 0;
    const std::shared_ptr<HeldRoot> root = HeldFor(host, folderLength);
    return root ? OpenFolderAs(*root, host.dirFd, host.at(), flags) : OpenBeneath(host.dirFd, host.at(), flags);
}

std::shared_ptr<const UniqueFd> KeepOpenedFolder(const HostPath& host, int fd)
{
    auto opened = std::make_shared<const UniqueFd>(fd);
    if (!host.held() || host.nameStart >= host.path.size()) {
        return opened;
    }
    std::size_t folderLength = 0;
    if (const std::shared_ptr<HeldRoot> root = HeldFor(host, folderLength)) {
        KeepOpened(*root, host.path, opened);
    }
    return opened;
}

void ForgetHeldFolders(const HostPath& host)
{
    if (!host.held() || host.nameStart >= host.path.size()) {
        return;
    }
    Holds& holds = TheHolds();
    std::erase_if(holds.opened, [&host](const OpenedFolder& folder) { return Covers(host.path, folder.path); });
}

}  // namespace platform
