#include "platform/ownership.h"
#include "platform/drive_changes.h"
#include "platform/drives.h"
#include "platform/errors.h"
#include "platform/host_case.h"
#include "platform/unique_fd.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform {
namespace {

// An access list that is not there, or a file system that keeps none, is as good as removed.
bool RemoveAccessList(int fd, const char* name)
{
    return fremovexattr(fd, name) == 0 || errno == ENODATA || errno == ENOTSUP;
}

BOOL Tighten(int fd, const std::string& hostPath)
{
    struct stat info;
    if (fstat(fd, &info) != 0) {
        return FailWithErrno(errno, hostPath);
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid()) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    if (!RemoveAccessList(fd, "system.posix_acl_access") || !RemoveAccessList(fd, "system.posix_acl_default") ||
        ((info.st_mode & 07777) != 0700 && fchmod(fd, 0700) != 0)) {
        return FailWithErrno(errno, hostPath);
    }
    return TRUE;
}

int OpenFolder(int dirFd, const char* name)
{
    return openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace
}  // namespace platform

BOOL MakeOwnFolder(LPCWSTR path)
{
    using namespace platform;
    HostPath host = ToHostPathToChange(path != nullptr ? path : u"");
    if (!host.ok()) {
        return Fail(host.error);
    }
    UniqueFd folder(WithCaseFallback(host, OpenFolder));
    // A path whose folder could no longer be opened below a held root is not reached another way.
    if (!host.ok()) {
        return Fail(host.error);
    }
    if (!folder.valid() && errno == ENOENT) {
        if (mkdirat(host.dirFd, host.at(), 0700) == 0) {
            NoteNameAdded(host.path);
            NoteFolderMade(host.path);
        } else if (errno != EEXIST) {
            return FailWithErrno(errno, host.path);
        }
        folder.Reset(OpenFolder(host.dirFd, host.at()));
    }
    if (!folder.valid()) {
        // A link, a file, or a folder closed to the user: none of them is the user's own folder.
        const bool notOwn = errno == ELOOP || errno == ENOTDIR || errno == EACCES;
        return notOwn ? Fail(ERROR_ACCESS_DENIED) : FailWithErrno(errno, host.path);
    }
    return Tighten(folder.get(), host.path);
}

ItemOwner OwnerOfItem(LPCWSTR path)
{
    using namespace platform;
    HostPath host = ToHostPath(path != nullptr ? path : u"");
    if (!host.ok()) {
        Fail(host.error);
        return host.error == ERROR_FILE_NOT_FOUND || host.error == ERROR_PATH_NOT_FOUND ? ItemOwner::Nothing
                                                                                        : ItemOwner::Unknown;
    }
    struct stat info;
    if (WithCaseFallback(host, [&info](int dirFd, const char* name) {
            return fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW);
        }) != 0) {
        const bool nothing = errno == ENOENT || errno == ENOTDIR;
        FailWithErrno(errno, host.path);
        return nothing ? ItemOwner::Nothing : ItemOwner::Unknown;
    }
    if (S_ISLNK(info.st_mode) || info.st_uid != geteuid()) {
        Fail(ERROR_ACCESS_DENIED);
        return ItemOwner::Other;
    }
    return ItemOwner::User;
}
