/*
 * Implements the Win32 path calls for attributes, folders, deletes, hard links and moves on host
 * paths. Each call maps its Windows path with MapPath, using the change form for anything that
 * alters the disk, and looks the entry up case-insensitively through WithCaseFallback. It then
 * applies the Windows refusals (read-only files, folders, drive roots, handles that do not share
 * delete) and makes the POSIX call relative to the mapped folder descriptor. After a change, it
 * reports names added, folders made and stored attributes to forget.
 */
#include "platform/disk_wait.h"
#include "platform/drive_changes.h"
#include "platform/drive_root.h"
#include "platform/errors.h"
#include "platform/file_handle.h"
#include "platform/file_info.h"
#include "platform/files.h"
#include "platform/host_case.h"
#include "platform/listed_delete.h"
#include "platform/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::Fail;
using platform::HostPath;
using platform::kStoredFileBits;

// The entry at host, found case-insensitively; false with the last error set when it is missing.
bool LookUp(HostPath& host, struct stat& info)
{
    // A final link is not followed, so a link is seen as a link.
    if (platform::WithCaseFallback(host, [&info](int dirFd, const char* name) {
            return ::fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW);
        }) == 0) {
        return true;
    }
    SetLastError(platform::ErrorForPath(errno, host.path));
    return false;
}

// What a call does at a path: a change on a backup drive needs a hold of it (platform/drive_changes.h).
enum class PathUse { Read, Change };

bool MapPath(LPCWSTR path, HostPath& host, PathUse use)
{
    const std::u16string_view text = path ? path : u"";
    host = use == PathUse::Change ? platform::ToHostPathToChange(text) : platform::ToHostPath(text);
    if (!host.ok()) {
        SetLastError(host.error);
    }
    // On failure, the last error has already been set from host.error.
    return host.ok();
}

bool IsFolderLink(const HostPath& host)
{
    struct stat target { };
    // Follows the link and is true only when it leads to an existing folder.
    return ::fstatat(host.dirFd, host.at(), &target, 0) == 0 && S_ISDIR(target.st_mode);
}

platform::FileIdentity IdentityOf(const struct stat& info)
{
    return {info.st_dev, info.st_ino};
}

// Moves a file to another file system: copy, then remove the source.
BOOL CopyThenDelete(LPCWSTR from, LPCWSTR to, const HostPath& source, DWORD flags)
{
    // The copy fails on an existing target unless replacing was asked for.
    const DWORD copyFlags = (flags & MOVEFILE_REPLACE_EXISTING) ? 0 : COPY_FILE_FAIL_IF_EXISTS;
    if (!CopyFileExW(from, to, nullptr, nullptr, nullptr, copyFlags)) {
        return FALSE;
    }
    // The source is removed only after the copy succeeded; if the removal fails, the copy remains
    // and the call fails.
    if (::unlinkat(source.dirFd, source.at(), 0) != 0) {
        return platform::FailWithErrno(errno, source.path);
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

// Puts the folder that holds host's name on the disk, so that a name just given there outlasts a
// crash or a pulled disk.
bool SyncFolderOf(const HostPath& host)
{
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    const std::size_t slash = host.path.find_last_of('/');
    // A held path opens its folder through dirFd; otherwise the parent comes from the path text,
    // and "/" is used when the only slash is the first character.
    const platform::UniqueFd folder(host.held()
                                        ? ::openat(host.dirFd, ".", kFlags)
                                        : ::open(slash == 0 ? "/" : host.path.substr(0, slash).c_str(), kFlags));
    return folder.valid() && platform::WaitForDisk(folder.get(), platform::DiskWait::File) == 0;
}

}  // namespace

DWORD GetFileAttributesW(LPCWSTR path)
{
    HostPath host;
    if (!MapPath(path, host, PathUse::Read)) {
        return INVALID_FILE_ATTRIBUTES;
    }
    platform::EntryInfo info;
    // A path no longer than the drive root is the root itself, which ReadEntryInfo must not mark
    // as a reparse point.
    const bool driveRoot = host.path.size() <= host.rootLength;
    const auto read = [&](int dirFd, const char* name) {
        return platform::ReadEntryInfo(dirFd, name, host.path, info, driveRoot) ? 0 : -1;
    };
    if (platform::WithCaseFallback(host, read) != 0) {
        SetLastError(platform::ErrorForPath(errno, host.path));
        return INVALID_FILE_ATTRIBUTES;
    }
    // A trailing separator is valid only on a folder.
    if (host.endsWithSeparator && !(info.attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        SetLastError(ERROR_INVALID_NAME);
        return INVALID_FILE_ATTRIBUTES;
    }
    return info.attributes;
}

BOOL SetFileAttributesW(LPCWSTR path, DWORD attributes)
{
    HostPath host;
    struct stat info { };
    if (!MapPath(path, host, PathUse::Change) || !LookUp(host, info)) {
        return FALSE;
    }
    if (S_ISLNK(info.st_mode)) {
        // A link has no stored attributes, so the call succeeds and changes nothing.
        return TRUE;
    }
    const bool isFolder = S_ISDIR(info.st_mode);
    // A folder keeps read-only among its stored bits, while a file shows it through its mode.
    const DWORD storedBits = attributes & (isFolder ? kStoredFileBits | FILE_ATTRIBUTE_READONLY : kStoredFileBits);
    const bool readOnly = attributes & FILE_ATTRIBUTE_READONLY;
    // Setting read-only clears every write bit, and clearing it restores only the owner's, so 0664
    // goes to 0444 and then back to 0644.
    const mode_t mode = readOnly ? (info.st_mode & ~0222) : (info.st_mode | S_IWUSR);
    const bool changesMode = !isFolder && (mode & 07777) != (info.st_mode & 07777);
    // The bits go through the entry itself, so that no link swapped in since the look-up is followed.
    const platform::UniqueFd opened(::openat(host.dirFd, host.at(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!opened.valid()) {
        return platform::FailWithErrno(errno, host.path);
    }
    // Extended attributes need write permission: store them while the file is still writable.
    if (changesMode && !readOnly && ::fchmod(opened.get(), mode & 07777) != 0) {
        return platform::FailWithErrno(errno, host.path);
    }
    if (!platform::WriteStoredAttributes(opened.get(), IdentityOf(info), storedBits, isFolder)) {
        return platform::FailWithErrno(errno, host.path);
    }
    if (changesMode && readOnly && ::fchmod(opened.get(), mode & 07777) != 0) {
        return platform::FailWithErrno(errno, host.path);
    }
    return TRUE;
}

namespace {

// Makes the folder with the permission bits, exactly unless they are the default's.
BOOL MakeFolder(LPCWSTR path, mode_t permissions)
{
    HostPath host;
    if (!MapPath(path, host, PathUse::Change)) {
        return FALSE;
    }
    struct stat info { };
    // When IsKeptNameFree gives an answer, that answer decides; otherwise the entry is looked up
    // case-insensitively.
    const std::optional<bool> free = platform::IsKeptNameFree(host.path);
    const auto lookUp = [&info](int dirFd, const char* name) {
        return ::fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW);
    };
    if (free ? !*free : platform::WithCaseFallback(host, lookUp) == 0) {
        return Fail(ERROR_ALREADY_EXISTS);
    }
    if (::mkdirat(host.dirFd, host.at(), permissions) != 0) {
        // A name created between the check and mkdirat still reports ERROR_ALREADY_EXISTS, and a
        // missing parent reports ERROR_PATH_NOT_FOUND.
        return errno == EEXIST ? Fail(ERROR_ALREADY_EXISTS)
                               : Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : WindowsErrorFromErrno(errno));
    }
    platform::NoteNameAdded(host.path);
    platform::NoteFolderMade(host.path);
    // mkdirat applies the umask, so the bits are set again only when the umask would remove some.
    // Under umask 022, 0775 loses 020 and is set again with fchmodat, while 0700 keeps every bit
    // and is left alone. 0777 always keeps the umask's cut.
    if (permissions != 0777 && !platform::UmaskKeeps(permissions) &&
        ::fchmodat(host.dirFd, host.at(), permissions, AT_SYMLINK_NOFOLLOW) != 0) {
        return platform::FailWithErrno(errno, host.path);
    }
    return TRUE;
}

}  // namespace

BOOL CreateDirectoryW(LPCWSTR path, void*)
{
    return MakeFolder(path, 0777);
}

BOOL CreateDirectoryExW(LPCWSTR templateDirectory, LPCWSTR path, void*)
{
    HostPath model;
    struct stat info { };
    if (!MapPath(templateDirectory, model, PathUse::Read)) {
        return FALSE;
    }
    // What a link leads to is what the folder stands for, except on a held drive, whose links are never followed.
    if (platform::WithCaseFallback(model, [&model, &info](int dirFd, const char* name) {
            return ::fstatat(dirFd, name, &info, model.atNoFollow());
        }) != 0) {
        return platform::FailWithErrno(errno, model.path);
    }
    // The new folder copies the template's permission bits, and the owner always gets read, write
    // and enter.
    return MakeFolder(path, (info.st_mode & 0777) | S_IRWXU);
}

BOOL RemoveDirectoryW(LPCWSTR path)
{
    HostPath host;
    if (!MapPath(path, host, PathUse::Change)) {
        return FALSE;
    }
    // An empty folder, the common case, goes with one call when no bits kept for it need forgetting.
    if (host.path.size() != host.rootLength && !platform::KeepsAttributesInProcess() &&
        platform::WithCaseFallback(
            host, [](int dirFd, const char* name) { return ::unlinkat(dirFd, name, AT_REMOVEDIR); }) == 0) {
        platform::ForgetHeldFolders(host);
        return TRUE;
    }
    struct stat info { };
    if (!LookUp(host, info)) {
        return FALSE;
    }
    // Tested only after the look-up, so a root that cannot be found reports its look-up error
    // instead.
    if (host.path.size() == host.rootLength) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (S_ISLNK(info.st_mode)) {
        // A folder link goes as a link; its target is never touched.
        if (!IsFolderLink(host)) {
            return Fail(ERROR_DIRECTORY);
        }
        return ::unlinkat(host.dirFd, host.at(), 0) == 0 ? TRUE : platform::FailWithErrno(errno, host.path);
    }
    if (!S_ISDIR(info.st_mode)) {
        return Fail(ERROR_DIRECTORY);
    }
    if (::unlinkat(host.dirFd, host.at(), AT_REMOVEDIR) != 0) {
        // rmdir may report a non-empty folder as either ENOTEMPTY or EEXIST.
        return Fail(errno == ENOTEMPTY || errno == EEXIST ? ERROR_DIR_NOT_EMPTY : WindowsErrorFromErrno(errno));
    }
    platform::ForgetHeldFolders(host);
    // The identity was read before removal, since the entry no longer exists to be looked up.
    platform::ForgetStoredAttributes(IdentityOf(info));
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR path)
{
    HostPath host;
    struct stat info { };
    if (!MapPath(path, host, PathUse::Change) || !LookUp(host, info)) {
        return FALSE;
    }
    // Folders and links leading to folders are refused, as DeleteFile refuses a directory.
    if (S_ISDIR(info.st_mode) || (S_ISLNK(info.st_mode) && IsFolderLink(host))) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (S_ISREG(info.st_mode) && platform::IsReadOnlyMode(info.st_mode)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    // Any open handle without FILE_SHARE_DELETE blocks the delete.
    if (!platform::DeleteIsShared(IdentityOf(info))) {
        return Fail(ERROR_SHARING_VIOLATION);
    }
    if (::unlinkat(host.dirFd, host.at(), 0) != 0) {
        return platform::FailWithErrno(errno, host.path);
    }
    // The other names of a linked file keep its attributes.
    if (info.st_nlink <= 1) {
        platform::ForgetStoredAttributes(IdentityOf(info));
    }
    return TRUE;
}

BOOL platform::DeleteListedFile(LPCWSTR path, DWORD attributes)
{
    constexpr DWORD kLookedUp =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM;
    // The fast path unlinks without a look-up. It runs only when the find record shows none of
    // these bits, no handle in the process refuses delete sharing and no attributes are kept in
    // the process; otherwise DeleteFileW makes every check.
    if ((attributes & kLookedUp) != 0 || !EveryDeleteIsShared() || KeepsAttributesInProcess()) {
        return DeleteFileW(path);
    }
    HostPath host;
    if (!MapPath(path, host, PathUse::Change)) {
        return FALSE;
    }
    if (WithCaseFallback(host, [](int dirFd, const char* name) { return ::unlinkat(dirFd, name, 0); }) != 0) {
        // EISDIR from unlink means a folder, which is reported as access denied.
        return errno == EISDIR ? Fail(ERROR_ACCESS_DENIED) : FailWithErrno(errno, host.path);
    }
    return TRUE;
}

BOOL CreateHardLinkW(LPCWSTR fileName, LPCWSTR existingFileName, void*)
{
    HostPath link;
    HostPath existing;
    if (!MapPath(fileName, link, PathUse::Change) || !MapPath(existingFileName, existing, PathUse::Read)) {
        return FALSE;
    }
    // The name must be free either as written or after MatchCase. When it is taken, ErrorForPath
    // with ENOENT tells a missing parent folder, ERROR_PATH_NOT_FOUND, apart from an existing
    // name.
    if (!platform::IsNameFree(link.path) && !(platform::MatchCase(link) && platform::IsNameFree(link.path))) {
        const DWORD missing = platform::ErrorForPath(ENOENT, link.path);
        return Fail(missing == ERROR_PATH_NOT_FOUND ? missing : ERROR_ALREADY_EXISTS);
    }
    const auto linkTo = [&link](int dirFd, const char* name) {
        return ::linkat(dirFd, name, link.dirFd, link.at(), 0);
    };
    // The existing file is found case-insensitively and linked under the new name as mapped.
    if (platform::WithCaseFallback(existing, linkTo) != 0) {
        switch (errno) {
        case EEXIST:
            return Fail(ERROR_ALREADY_EXISTS);
        case EPERM:
        case EOPNOTSUPP:
            return Fail(ERROR_INVALID_FUNCTION);
        case EMLINK:
            return Fail(ERROR_TOO_MANY_LINKS);
        default:
            return platform::FailWithErrno(errno, existing.path);
        }
    }
    platform::NoteNameAdded(link.path);
    return TRUE;
}

BOOL MoveFileW(LPCWSTR from, LPCWSTR to)
{
    return MoveFileExW(from, to, MOVEFILE_COPY_ALLOWED);
}

BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags)
{
    HostPath source;
    HostPath target;
    struct stat sourceInfo { };
    if (!MapPath(from, source, PathUse::Change) || !MapPath(to, target, PathUse::Change) ||
        !LookUp(source, sourceInfo)) {
        return FALSE;
    }
    if (!platform::DeleteIsShared(IdentityOf(sourceInfo))) {
        return Fail(ERROR_SHARING_VIOLATION);
    }
    // The last path component with its leading slash, taken before any look-up on the target.
    const std::string nameAsWritten = target.path.substr(target.path.find_last_of('/'));
    struct stat targetInfo { };
    const bool targetExists = platform::WithCaseFallback(target, [&targetInfo](int dirFd, const char* name) {
                                  return ::fstatat(dirFd, name, &targetInfo, AT_SYMLINK_NOFOLLOW);
                              }) == 0;
    // Source and target with the same device and inode mean the move only changes the name's case
    // or names the same file.
    const bool renamesCase =
        targetExists && targetInfo.st_dev == sourceInfo.st_dev && targetInfo.st_ino == sourceInfo.st_ino;
    if (renamesCase) {
        // The rename then uses the target name exactly as the caller wrote it.
        target.path = target.path.substr(0, target.path.find_last_of('/')) + nameAsWritten;
    } else if (targetExists) {
        if (!(flags & MOVEFILE_REPLACE_EXISTING)) {
            return Fail(ERROR_ALREADY_EXISTS);
        }
        // A folder never replaces anything and is never replaced, and a read-only regular file
        // cannot be replaced.
        if (S_ISDIR(targetInfo.st_mode) || S_ISDIR(sourceInfo.st_mode) ||
            (S_ISREG(targetInfo.st_mode) && platform::IsReadOnlyMode(targetInfo.st_mode))) {
            return Fail(ERROR_ACCESS_DENIED);
        }
        if (!platform::DeleteIsShared(IdentityOf(targetInfo))) {
            return Fail(ERROR_SHARING_VIOLATION);
        }
    }
    // Replacing is allowed only when a distinct target was found and cleared above; otherwise
    // RENAME_NOREPLACE turns a target that appears in the meantime into EEXIST.
    const unsigned renameFlags = (targetExists && !renamesCase) ? 0 : RENAME_NOREPLACE;
    if (::renameat2(source.dirFd, source.at(), target.dirFd, target.at(), renameFlags) == 0) {
        platform::NoteNameAdded(target.path);
        if (S_ISDIR(sourceInfo.st_mode)) {
            platform::ForgetHeldFolders(source);
        }
        // MOVEFILE_WRITE_THROUGH syncs the target's folder so the new name reaches the disk; a
        // failure there is reported even though the rename already happened.
        if ((flags & MOVEFILE_WRITE_THROUGH) && !SyncFolderOf(target)) {
            return platform::FailWithErrno(errno, target.path);
        }
        return TRUE;
    }
    // Only regular files fall back to copy and delete across file systems, and only with
    // MOVEFILE_COPY_ALLOWED, which MoveFileW always passes.
    if (errno == EXDEV && (flags & MOVEFILE_COPY_ALLOWED) && S_ISREG(sourceInfo.st_mode)) {
        return CopyThenDelete(from, to, source, flags);
    }
    if (errno == EEXIST) {
        return Fail(ERROR_ALREADY_EXISTS);
    }
    return errno == ENOENT ? Fail(ERROR_PATH_NOT_FOUND) : platform::FailWithErrno(errno, target.path);
}
