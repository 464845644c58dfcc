/*
 * Builds the Windows view of a directory entry from one statx call plus the attribute bits stored
 * for it, and answers small questions about permission bits. A regular file takes its read-only
 * bit from the owner write permission, while a folder takes it from its stored bits. The stored
 * bits are masked so each kind keeps only what it may carry. The umask is read once from
 * /proc/self/status and cached for the life of the process.
 */
#include "platform/file_info.h"

#include "platform/drives.h"
#include "platform/file_times.h"
#include "platform/files.h"
#include "platform/mount_number.h"

#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace platform {

namespace {

// Bits a folder may take from its store; read-only is included because a folder's mode does not
// supply it.
constexpr DWORD kFolderStoredBits = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY |
                                    FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
// A file's read-only bit comes from its mode, so any stored copy is dropped.
constexpr DWORD kFileStoredBits = kFolderStoredBits & ~FILE_ATTRIBUTE_READONLY;

// True when the folder is the root of one of the drives.
bool IsDriveRootFolder(const FileIdentity& id)
{
    // Each drive's host folder is stat'ed on every call, and a match on both device and inode
    // means the folder is that root.
    for (const Drive& drive : Drives()) {
        struct stat root { };
        if (::stat(drive.hostFolder.c_str(), &root) == 0 && root.st_dev == id.device && root.st_ino == id.inode) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool IsReadOnlyMode(unsigned mode)
{
    // Only the owner write bit counts: 0644 is writable, while 0444 and 0466 are read-only.
    return (mode & S_IWUSR) == 0;
}

bool UmaskKeeps(unsigned permissions)
{
    // Read once, from the process's status: asking umask(2) would set it.
    static const unsigned umask = [] {
        // When no Umask line is found, 0777 stands, so any nonzero permissions count as trimmed by
        // the umask.
        unsigned value = 0777;
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("Umask:")) {
                // The text after the six-character prefix is parsed as octal; stoul skips the
                // leading whitespace.
                value = static_cast<unsigned>(std::stoul(line.substr(6), nullptr, 8));
            }
        }
        return value;
    }();
    // Example: permissions 0775 under umask 022 share bit 020, giving false; 0755 shares none,
    // giving true.
    return (permissions & umask) == 0;
}

bool ReadEntryInfo(int dirFd, const char* name, const std::string& hostPath, EntryInfo& info, bool driveRoot)
{
    struct statx st { };
    // The birth time may not be served; stx_mask tells whether it was.
    if (::statx(dirFd, name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME | kStatxMountNumber, &st) != 0) {
        return false;
    }
    info.id = FileIdentity{makedev(st.stx_dev_major, st.stx_dev_minor), st.stx_ino};
    info.lastAccess = ToFileTime(st.stx_atime);
    info.lastWrite = ToFileTime(st.stx_mtime);
    info.permissions = st.stx_mode & 0777;
    info.changed = ToTimespec(st.stx_ctime);
    info.mount = MountNumberOf(st);
    // Without a birth time, the change time stands in for creation.
    info.creation = (st.stx_mask & STATX_BTIME) ? ToFileTime(st.stx_btime) : ToFileTime(st.stx_ctime);
    info.size = 0;

    DWORD attributes = 0;
    if (S_ISLNK(st.stx_mode)) {
        struct stat target { };
        // This second stat follows the link, so a broken link reads as not leading to a folder.
        const bool toFolder = ::fstatat(dirFd, name, &target, 0) == 0 && S_ISDIR(target.st_mode);
        attributes = FILE_ATTRIBUTE_REPARSE_POINT | (toFolder ? FILE_ATTRIBUTE_DIRECTORY : 0);
    } else if (S_ISDIR(st.stx_mode)) {
        attributes = FILE_ATTRIBUTE_DIRECTORY |
                     (ReadStoredAttributes(dirFd, name, hostPath, info.id).value_or(0) & kFolderStoredBits);
        // Only a mount's root can be a drive's disk, so other folders cost no look-up.
        if (!driveRoot && (st.stx_attributes_mask & st.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0 &&
            IsDriveRootFolder(info.id)) {
            attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
        }
    } else if (S_ISREG(st.stx_mode)) {
        info.size = st.stx_size;
        attributes =
            ReadStoredAttributes(dirFd, name, hostPath, info.id).value_or(FILE_ATTRIBUTE_ARCHIVE) & kFileStoredBits;
        if (IsReadOnlyMode(st.stx_mode)) {
            attributes |= FILE_ATTRIBUTE_READONLY;
        }
    } else {
        attributes = FILE_ATTRIBUTE_SYSTEM;
    }
    // Only an entry left with no bit at all reports FILE_ATTRIBUTE_NORMAL, such as a writable
    // regular file whose stored bits are 0.
    info.attributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
    return true;
}

}  // namespace platform
