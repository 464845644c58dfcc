#pragma once
// The way to a folder as the kernel's protected-symlinks rule lets a user walk it, applied to every
// level: a link is followed only when the user the program runs as, or root, owns it. Another
// account that may write a folder on the way cannot turn it into a link to the user's own files.

#include "platform/unique_fd.h"

namespace platform {

// Opens the folder `relative` (names joined by '/', no "..") below dirFd as openat(2) would with
// `flags` (O_DIRECTORY among them), entering mounts and following on the way only the links of the
// user or root, wherever they lead. None, with errno ELOOP, for another account's link (or too many
// links); else with the errno of the level that failed.
UniqueFd OpenFollowingOwnLinks(int dirFd, const char* relative, int flags);

}  // namespace platform
