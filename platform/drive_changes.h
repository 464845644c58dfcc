#pragma once
// How a call that writes, makes, grants, changes attributes or removes maps its path. On a backup
// drive (a USB disk of the drive table) only a hold reaches the path (platform/drive_root.h): where
// no hold covers it the path fails with ERROR_ACCESS_DENIED, so that whoever starts work there and
// forgets the hold finds out at once, and no such change is made by the whole path.

#include "platform/drives.h"

#include <string_view>

namespace platform {

// ToHostPath (platform/drives.h) for a call that changes what the path names.
HostPath ToHostPathToChange(std::u16string_view windowsPath);

}  // namespace platform
