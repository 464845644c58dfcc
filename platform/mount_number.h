#pragma once
// The number the kernel (Linux 6.8 on) gives a mount and never gives another while it runs, read by
// statx beside a file's status at no cost of its own. Unlike the device number, which the next disk
// in the same reader may get, it tells one mounted file system from the one before it.

#include <cstdint>
#include <sys/stat.h>

namespace platform {

// STATX_MNT_ID_UNIQUE, which older headers lack; an older kernel leaves it out of its answer.
inline constexpr unsigned kStatxMountNumber = 0x4000;

// The mount's number in a statx answer asked for it; 0 when the kernel gave none.
inline std::uint64_t MountNumberOf(const struct statx& status)
{
    return (status.stx_mask & kStatxMountNumber) != 0 ? status.stx_mnt_id : 0;
}

}  // namespace platform
