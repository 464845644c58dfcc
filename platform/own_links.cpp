#include "platform/own_links.h"

#include "platform/drive_root.h"
#include "platform/errors.h"
#include "platform/unique_fd.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

// Puts the names of path before the names still to be walked.
void AddNames(std::deque<std::string>& names, std::string_view path)
{
    std::deque<std::string> added;
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        if (slash > from) {
            added.emplace_back(path.substr(from, slash - from));
        }
        from = slash + 1;
    }
    names.insert(names.begin(), added.begin(), added.end());
}

bool OwnLink(const struct stat& info)
{
    return info.st_uid == ::geteuid() || info.st_uid == 0;
}

// The target of the link open at fd: the very link whose owner was read, whatever stands at its
// name by now.
bool ReadLink(int fd, std::string& target)
{
    char text[PATH_MAX];
    const ssize_t length = ::readlinkat(fd, "", text, sizeof text);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text) {
        // An empty target names nothing, as the kernel takes it.
        errno = length < 0 ? errno : length == 0 ? ENOENT : ENAMETOOLONG;
        return false;
    }
    target.assign(text, static_cast<std::size_t>(length));
    return true;
}

}  // namespace

UniqueFd OpenFollowingOwnLinks(int dirFd, const char* relative, int flags)
{
    // Mostly neither a link nor a mount is on the way: then one call opens the folder.
    UniqueFd direct(OpenBeneath(dirFd, relative, flags));
    if (direct.valid() || (errno != ELOOP && errno != EXDEV)) {
        return direct;
    }
    std::deque<std::string> names;
    AddNames(names, relative);
    UniqueFd current(::fcntl(dirFd, F_DUPFD_CLOEXEC, 0));
    int links = 0;
    while (current.valid() && !names.empty()) {
        const std::string name = std::move(names.front());
        names.pop_front();
        if (name == ".") {
            continue;
        }
        // A level opened as itself, a link included, so that what is checked is what is used.
        UniqueFd level(RetryOnInterrupt([&] {
            return ::openat(current.get(), name.c_str(), name == ".." ? kFolderFlags : O_PATH | O_NOFOLLOW | O_CLOEXEC);
        }));
        struct stat info { };
        if (!level.valid() || ::fstat(level.get(), &info) != 0) {
            return UniqueFd();
        }
        if (S_ISDIR(info.st_mode)) {
            current = std::move(level);
            continue;
        }
        if (!S_ISLNK(info.st_mode)) {
            errno = ENOTDIR;
            return UniqueFd();
        }
        if (++links > kMostLinks || !OwnLink(info)) {
            errno = ELOOP;
            return UniqueFd();
        }
        std::string target;
        if (!ReadLink(level.get(), target)) {
            return UniqueFd();
        }
        if (target.starts_with('/')) {
            current.Reset(::open("/", kFolderFlags));
        }
        AddNames(names, target);
    }
    if (!current.valid() || flags == kFolderFlags) {
        return current;
    }
    return UniqueFd(RetryOnInterrupt([&] { return ::openat(current.get(), ".", flags); }));
}

}  // namespace platform
