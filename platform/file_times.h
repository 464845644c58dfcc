/*
 * Converts statx times (seconds and nanoseconds since 1970) to FILETIME and timespec, and FILETIME
 * back to timespec, by shifting by the seconds from 1601 to 1970 and scaling at 10'000'000 ticks
 * per second.
 */
#pragma once
// FILETIME (100 ns since 1601-01-01 UTC) over the Linux nanosecond times.

#include "platform/win_types.h"

#include <ctime>
#include <linux/stat.h>

namespace platform {

inline constexpr std::int64_t kUnixEpochAsFileTimeSeconds = 11644473600;

inline FILETIME ToFileTime(std::int64_t seconds, std::uint32_t nanoseconds)
{
    const std::int64_t since1601 = seconds + kUnixEpochAsFileTimeSeconds;
    // A time before 1601 has no FILETIME and comes out as zero.
    if (since1601 < 0) {
        return FILETIME{};
    }
    // Nanoseconds below 100 are dropped: 1970-01-01 plus 250 ns gives 116444736000000002.
    return U64ToFileTime(static_cast<ULONGLONG>(since1601) * 10'000'000u + nanoseconds / 100u);
}

inline FILETIME ToFileTime(const struct statx_timestamp& t)
{
    return ToFileTime(t.tv_sec, t.tv_nsec);
}

inline timespec ToTimespec(const struct statx_timestamp& t)
{
    return timespec{static_cast<time_t>(t.tv_sec), static_cast<long>(t.tv_nsec)};
}

inline timespec ToTimespec(const FILETIME& t)
{
    const ULONGLONG value = FileTimeToU64(t);
    timespec result{};
    result.tv_sec = static_cast<time_t>(static_cast<std::int64_t>(value / 10'000'000u) - kUnixEpochAsFileTimeSeconds);
    result.tv_nsec = static_cast<long>(value % 10'000'000u) * 100;
    return result;
}

}  // namespace platform
