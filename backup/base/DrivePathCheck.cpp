/*
 * Splits a relative path from a backup drive at either separator, checks each name and rebuilds
 * the path with backslashes. LiesInsideFolder runs the same check on the part of a target below
 * its folder and accepts it only unchanged. CrossesDriveLink asks the file system, folder by
 * folder from the drive root, whether any is a reparse point, skipping folders already known to be
 * free of links. LinkFreeFolders keeps such folders across calls, so a walk asks about each one
 * once.
 */
#include "backup/base/DrivePathCheck.h"

#include "platform/files.h"
#include "platform/text.h"
#include "platform/win_names.h"

#include <algorithm>

namespace {

// Length of a root such as "X:\"; a folder no longer than this is the root, and it is never probed
// as a link.
constexpr std::size_t kDriveRootLength = 3;

bool IsSafeName(std::u16string_view name)
{
    // An empty name, from a leading, trailing or doubled separator, fails here, so "a\\b" and "a\"
    // are refused.
    return !name.empty() && name != u"." && name != u".." &&
           std::none_of(name.begin(), name.end(), platform::IsForbiddenInName);
}

bool IsDriveRoot(std::u16string_view path)
{
    return path.size() >= kDriveRootLength && path[1] == u':' && platform::IsSeparator(path[2]);
}

}  // namespace

std::optional<std::u16string> CheckedDrivePath(std::u16string_view relative)
{
    std::u16string checked;
    checked.reserve(relative.size());
    std::size_t start = 0;
    for (;;) {
        const auto separator =
            std::find_if(relative.begin() + static_cast<std::ptrdiff_t>(start), relative.end(), platform::IsSeparator);
        const std::size_t end = static_cast<std::size_t>(separator - relative.begin());
        // For "a/b\c" the names are "a", "b" and "c", and the result is "a\b\c".
        const std::u16string_view name = relative.substr(start, end - start);
        if (!IsSafeName(name)) {
            return std::nullopt;
        }
        checked += name;
        if (end == relative.size()) {
            return checked;
        }
        checked += u'\\';
        start = end + 1;
    }
}

bool IsSafeDriveName(std::u16string_view name)
{
    return IsSafeName(name) && std::none_of(name.begin(), name.end(), platform::IsSeparator);
}

bool LiesInsideFolder(std::u16string_view target, std::u16string_view folder)
{
    while (!folder.empty() && platform::IsSeparator(folder.back())) {
        folder.remove_suffix(1);
    }
    if (folder.empty() || target.size() <= folder.size() + 1 ||
        !platform::EqualNoCase(target.substr(0, folder.size()), folder) || target[folder.size()] != u'\\') {
        return false;
    }
    const std::u16string_view below = target.substr(folder.size() + 1);
    const auto checked = CheckedDrivePath(below);
    // Only an unchanged result counts: "b/c" comes back as "b\c" and fails, as does a doubled
    // backslash.
    return checked && *checked == below;
}

bool CrossesDriveLink(std::u16string_view path, std::u16string_view linkFree)
{
    if (!IsDriveRoot(path)) {
        return true;
    }
    for (std::size_t at = path.find_first_of(u"\\/", kDriveRootLength); at != std::u16string_view::npos;
         at = path.find_first_of(u"\\/", at + 1)) {
        // A prefix equal to linkFree or to one of its folders is skipped; the boundary test keeps
        // prefix "X:\a" from passing for linkFree "X:\ab".
        if (linkFree.starts_with(path.substr(0, at)) && (linkFree.size() == at || linkFree[at] == u'\\')) {
            continue;
        }
        const DWORD attributes = GetFileAttributesW(std::u16string(path.substr(0, at)).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            return true;
        }
    }
    return false;
}

bool LinkFreeFolders::Crosses(const std::u16string& path)
{
    const auto parentOf = [](std::u16string_view folder) {
        const std::size_t cut = folder.find_last_of(u"\\/");
        return cut == std::u16string_view::npos ? std::u16string_view() : folder.substr(0, cut);
    };
    const std::u16string_view folder = parentOf(path);
    std::u16string_view known = folder;
    while (known.size() > kDriveRootLength && !free_.contains(std::u16string(known))) {
        known = parentOf(known);
    }
    if (known.size() <= kDriveRootLength) {
        known = {};
    }
    if (CrossesDriveLink(path, known)) {
        return true;
    }
    // Records each folder from the path's own up to, but not including, the known one. For
    // "X:\a\b\f" with nothing known, it records "X:\a\b" and "X:\a"; a later "X:\a\c\g" then
    // probes only "X:\a\c".
    for (std::u16string_view level = folder; level.size() > std::max(known.size(), kDriveRootLength);
         level = parentOf(level)) {
        free_.emplace(level);
    }
    return false;
}
