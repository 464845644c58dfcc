/*
 * Opens host files the way CreateFileW does, and keeps a registry for the whole process of the
 * handles open on each file so that share modes can be enforced. OpenHostFile opens or creates the
 * entry on disk and reads its status, either from the open descriptor or from a find record the
 * caller supplies. It then applies the Windows refusals to an existing file and hands the
 * descriptor to FileHandle::Adopt, which checks it against the registry under the registry's mutex
 * and records it. Truncation and attribute writes come only after adoption. Each FileHandle's
 * destructor removes its own entry and closes the descriptor, and the delete-share queries read
 * the same registry.
 */
#include "platform/file_handle.h"

#include "platform/errors.h"
#include "platform/file_info.h"
#include "platform/file_times.h"
#include "platform/files.h"
#include "platform/host_case.h"
#include "platform/mount_number.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <map>
#include <mutex>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace platform {

namespace {

// Attribute bits that a creating open stores for the new file; FILE_ATTRIBUTE_ARCHIVE is added to
// them when they are written.
constexpr DWORD kAttributesSetAtCreation =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Registry of adopted handles keyed by device and inode, so several handles on one file share a
// key; every read or change of it happens under mutex.
struct OpenFiles {
    std::mutex mutex;
    std::multimap<std::pair<dev_t, ino_t>, const FileHandle*> byFile;
    // Kept in step with byFile by Adopt and the destructor, so EveryDeleteIsShared needs no walk
    // over the map.
    std::size_t refusingDelete = 0;  // handles opened without FILE_SHARE_DELETE
};

OpenFiles& TheOpenFiles()
{
    // A function-local static is built on first use, and the language makes that initialization
    // thread-safe.
    static OpenFiles files;
    return files;
}

// Two opens conflict when either asks to read or write what the other does not share. For example,
// GENERIC_READ against an open whose share lacks FILE_SHARE_READ conflicts, while access 0
// conflicts with nothing. Only the read and write bits are weighed.
bool SharesConflict(DWORD accessA, DWORD shareA, DWORD accessB, DWORD shareB)
{
    const auto refuses = [](DWORD access, DWORD share) {
        return ((access & GENERIC_READ) && !(share & FILE_SHARE_READ)) ||
               ((access & GENERIC_WRITE) && !(share & FILE_SHARE_WRITE));
    };
    return refuses(accessA, shareB) || refuses(accessB, shareA);
}

// Called with files.mutex held.
bool ConflictsWithOpenHandles(const OpenFiles& files, FileIdentity id, DWORD access, DWORD share)
{
    // Every registered handle on the same device and inode is checked, and a single conflict
    // decides.
    const auto [first, last] = files.byFile.equal_range({id.device, id.inode});
    for (auto it = first; it != last; ++it) {
        if (SharesConflict(access, share, it->second->access(), it->second->share())) {
            return true;
        }
    }
    return false;
}

int OpenFlagsFor(DWORD access)
{
    // O_NONBLOCK keeps the open from waiting, as it would on a FIFO with no writer; such files are
    // then refused by RefusalOf. Access with neither read nor write opens read-only.
    const int base = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if ((access & GENERIC_READ) && (access & GENERIC_WRITE)) {
        return base | O_RDWR;
    }
    return base | ((access & GENERIC_WRITE) ? O_WRONLY : O_RDONLY);
}

struct Opened {
    int fd = -1;
    bool existed = false;
};

Opened OpenOnDisk(HostPath& host, DWORD access, DWORD disposition, DWORD flags)
{
    const int openFlags = OpenFlagsFor(access);
    // A file created with the read-only attribute gets a mode without write bits; the umask still
    // applies on top.
    const mode_t mode = (flags & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    // An open can wait (a network file system, a file being locked) and so be interrupted.
    const auto openExisting = [&](int dirFd, const char* name) {
        return RetryOnInterrupt([&] { return ::openat(dirFd, name, openFlags | host.noFollow()); });
    };
    const auto createNew = [&](int dirFd, const char* name) {
        return RetryOnInterrupt([&] { return ::openat(dirFd, name, openFlags | O_CREAT | O_EXCL, mode); });
    };
    switch (disposition) {
    case CREATE_NEW:
        return {WithCaseFallback(host, createNew), false};
    case OPEN_EXISTING:
    case TRUNCATE_EXISTING:
        return {WithCaseFallback(host, openExisting), true};
    case CREATE_ALWAYS:
    case OPEN_ALWAYS:
        // The entry can appear or vanish between the two tries. A missing file leads to an
        // exclusive create, and EEXIST from that create means another creator won, so the loop
        // tries the open again. existed records which branch produced the descriptor.
        for (;;) {
            const int fd = WithCaseFallback(host, openExisting);
            if (fd >= 0 || errno != ENOENT) {
                return {fd, true};
            }
            const int created = createNew(host.dirFd, host.at());
            if (created >= 0 || errno != EEXIST) {
                return {created, false};
            }
        }
    default:
        // An unknown disposition fails with fd -1 and errno EINVAL.
        errno = EINVAL;
        return {};
    }
}

// An entry leaves a folder only while the folder is neither immutable nor append-only and the
// caller may write and enter it.
bool FolderCanLoseEntries(int fd)
{
    int inodeFlags = 0;
    // When the inode flags cannot be read because the ioctl fails, only the permission check below
    // decides.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &inodeFlags) == 0 && (inodeFlags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0) {
        return false;
    }
    // AT_EMPTY_PATH checks the folder descriptor itself, and AT_EACCESS judges with the effective
    // IDs.
    return ::faccessat(fd, "", W_OK | X_OK, AT_EMPTY_PATH | AT_EACCESS) == 0;
}

// Windows refuses to open a folder as a file, for writing, or for FILE_DELETE_CHILD when it may lose
// no entry; to write to or replace a read-only file; and to replace a hidden or system file unless
// the new attributes keep those bits.
DWORD RefusalOf(const struct stat& info, int fd, FileIdentity id, DWORD access, DWORD disposition, DWORD flags)
{
    if (S_ISDIR(info.st_mode)) {
        // A folder opens only with FILE_FLAG_BACKUP_SEMANTICS and without write access.
        const bool opens = (flags & FILE_FLAG_BACKUP_SEMANTICS) && !(access & GENERIC_WRITE) &&
                           (!(access & FILE_DELETE_CHILD) || FolderCanLoseEntries(fd));
        return opens ? 0 : ERROR_ACCESS_DENIED;
    }
    if (!S_ISREG(info.st_mode)) {
        return ERROR_ACCESS_DENIED;
    }
    const bool replaces = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
    if ((replaces || (access & GENERIC_WRITE)) && IsReadOnlyMode(info.st_mode)) {
        return ERROR_ACCESS_DENIED;
    }
    if (disposition == CREATE_ALWAYS) {
        // With no stored attributes this reads 0 and refuses nothing. Stored
        // FILE_ATTRIBUTE_HIDDEN, with flags lacking that bit, gives ERROR_ACCESS_DENIED.
        const DWORD stored = ReadStoredAttributes(fd, id).value_or(0);
        if (stored & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM) & ~flags) {
            return ERROR_ACCESS_DENIED;
        }
    }
    // This test runs after the read-only test, so a read-only file opened with TRUNCATE_EXISTING
    // and no write access reports access denied rather than an invalid parameter.
    if (disposition == TRUNCATE_EXISTING && !(access & GENERIC_WRITE)) {
        return ERROR_INVALID_PARAMETER;
    }
    return 0;
}

// The status a find record stands for, as far as opening its file needs it.
struct stat StatusOfListed(const WIN32_FIND_DATAW& listed)
{
    // Only device, inode, mode, size and the write and change times are filled; every other field
    // stays zero.
    struct stat status { };
    status.st_dev = listed.hostId.device;
    status.st_ino = listed.hostId.inode;
    status.st_mode = ((listed.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? S_IFDIR : S_IFREG) | listed.hostMode;
    // The size joins the two halves: high 1 and low 5 give 4294967301.
    status.st_size = static_cast<off_t>((static_cast<ULONGLONG>(listed.nFileSizeHigh) << 32) | listed.nFileSizeLow);
    status.st_mtim = ToTimespec(listed.ftLastWriteTime);
    status.st_ctim = listed.hostChangeTime;
    return status;
}

// The status of the open file as a find record gives it, and the number of its mount, in the one
// call that fstat(2) would take.
struct stat StatusOfOpened(int fd, std::uint64_t& mount)
{
    // On failure the zeroed status is returned and mount keeps the caller's value, so the identity
    // reads as device 0, inode 0.
    struct statx read { };
    struct stat status { };
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | kStatxMountNumber, &read) != 0) {
        return status;
    }
    status.st_dev = makedev(read.stx_dev_major, read.stx_dev_minor);
    status.st_ino = read.stx_ino;
    status.st_mode = read.stx_mode;
    status.st_size = static_cast<off_t>(read.stx_size);
    status.st_mtim = ToTimespec(read.stx_mtime);
    status.st_ctim = ToTimespec(read.stx_ctime);
    mount = MountNumberOf(read);
    return status;
}

}  // namespace

FileHandle::FileHandle(int fd, FileIdentity id, DWORD access, DWORD share, std::uint64_t mount)
    : fd_(fd), id_(id), access_(access), share_(share), mount_(mount)
{
}

// Only the entry holding this very pointer is removed, since other handles on the same file share
// its key. Handles from AdoptUnnamed were never registered, so nothing matches and refusingDelete
// stays unchanged.
FileHandle::~FileHandle()
{
    auto& files = TheOpenFiles();
    {
        std::lock_guard lock(files.mutex);
        auto [first, last] = files.byFile.equal_range({id_.device, id_.inode});
        for (auto it = first; it != last; ++it) {
            if (it->second == this) {
                files.byFile.erase(it);
                files.refusingDelete -= (share_ & FILE_SHARE_DELETE) ? 0 : 1;
                break;
            }
        }
    }
    ::close(fd_);
}

std::unique_ptr<FileHandle> FileHandle::Adopt(int fd, FileIdentity id, DWORD access, DWORD share, std::uint64_t mount)
{
    auto& files = TheOpenFiles();
    std::lock_guard lock(files.mutex);
    // The check and the insertion happen under one lock, so two opens racing on the same file
    // cannot both pass against each other.
    if (ConflictsWithOpenHandles(files, id, access, share)) {
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<FileHandle> handle(new FileHandle(fd, id, access, share, mount));
    // The registry holds a raw pointer, which stays valid until this handle's destructor erases
    // it.
    files.byFile.emplace(std::pair{id.device, id.inode}, handle.get());
    files.refusingDelete += (share & FILE_SHARE_DELETE) ? 0 : 1;
    return handle;
}

std::unique_ptr<FileHandle> FileHandle::AdoptUnnamed(int fd, DWORD access)
{
    // Share 0 and an empty identity: the handle is never registered, so it neither blocks other
    // opens nor is blocked by them.
    return std::unique_ptr<FileHandle>(new FileHandle(fd, FileIdentity{}, access, 0, 0));
}

bool CanOpenBeside(FileIdentity id, DWORD access, DWORD share)
{
    auto& files = TheOpenFiles();
    std::lock_guard lock(files.mutex);
    return !ConflictsWithOpenHandles(files, id, access, share);
}

bool DeleteIsShared(FileIdentity id)
{
    auto& files = TheOpenFiles();
    std::lock_guard lock(files.mutex);
    auto [first, last] = files.byFile.equal_range({id.device, id.inode});
    for (auto it = first; it != last; ++it) {
        // A file with no open handles yields true.
        if (!(it->second->share() & FILE_SHARE_DELETE)) {
            return false;
        }
    }
    return true;
}

bool EveryDeleteIsShared()
{
    auto& files = TheOpenFiles();
    std::lock_guard lock(files.mutex);
    return files.refusingDelete == 0;
}

std::unique_ptr<FileHandle> OpenHostFile(HostPath& host, DWORD access, DWORD share, DWORD disposition, DWORD flags,
                                         struct stat* info, const WIN32_FIND_DATAW* listed)
{
    const Opened opened = OpenOnDisk(host, access, disposition, flags);
    if (opened.fd < 0) {
        const int error = errno;
        // EEXIST from CREATE_NEW becomes ERROR_FILE_EXISTS; any other error is mapped with the
        // path by ErrorForPath.
        SetLastError(error == EEXIST && disposition == CREATE_NEW ? ERROR_FILE_EXISTS : ErrorForPath(error, host.path));
        return nullptr;
    }
    if (!opened.existed) {
        // Reported only when this call created the entry.
        NoteNameAdded(host.path);
    }
    struct stat status { };
    std::uint64_t mount = 0;
    if (listed != nullptr) {
        // With a find record, the status and mount come from it and need no further system call.
        status = StatusOfListed(*listed);
        mount = listed->hostMount;
    } else {
        status = StatusOfOpened(opened.fd, mount);
    }
    const FileIdentity id{status.st_dev, status.st_ino};
    if (opened.existed) {
        // Only an entry that already existed is checked; one this call created is a fresh regular
        // file.
        if (const DWORD refusal = RefusalOf(status, opened.fd, id, access, disposition, flags)) {
            ::close(opened.fd);
            SetLastError(refusal);
            return nullptr;
        }
    }
    // Adoption comes before truncation and attribute writes, so an open refused for sharing leaves
    // the existing file's contents and attributes untouched. On refusal, Adopt closes the
    // descriptor itself.
    auto handle = FileHandle::Adopt(opened.fd, id, access, share, mount);
    if (!handle) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return nullptr;
    }
    const bool replaces = opened.existed && (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING);
    if (replaces && ::ftruncate(handle->fd(), 0) != 0) {
        SetLastError(WindowsErrorFromErrno(errno));
        return nullptr;
    }
    // Attributes are stored on a replace (CREATE_ALWAYS on an existing file), which resets them to
    // the requested creation bits plus archive. A new file gets them only when some creation bit
    // is asked for; with nothing stored, ReadEntryInfo reads it as FILE_ATTRIBUTE_ARCHIVE alone.
    if ((replaces || !opened.existed) && (disposition != TRUNCATE_EXISTING) &&
        (opened.existed || (flags & kAttributesSetAtCreation))) {
        WriteStoredAttributes(handle->fd(), id, (flags & kAttributesSetAtCreation) | FILE_ATTRIBUTE_ARCHIVE, false);
    }
    if (info) {
        *info = status;
    }
    const bool reportsExisting = opened.existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS);
    // Success still sets the last error: ERROR_ALREADY_EXISTS when CREATE_ALWAYS or OPEN_ALWAYS
    // found the file.
    SetLastError(reportsExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

}  // namespace platform
