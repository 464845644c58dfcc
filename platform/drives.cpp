/*
 * Keeps the drive table, a map from letter to Drive guarded by tableMutex, and maps Windows paths
 * through it to host paths. ToHostPath reads the drive's host folder and file system under the
 * lock, then drops or refuses each name and appends it through ToHostName. It renames a ".lnk"
 * file directly in the desktop entry folder to ".desktop", and finally hands the path to
 * PlaceBelowHeldRoot. ToHostPathToChange refuses, on a USB drive, any path that no hold placed.
 */
#include "platform/drives.h"

#include "platform/drive_changes.h"
#include "platform/drive_root.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/win_names.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <sys/stat.h>

namespace platform {

namespace {

std::mutex tableMutex;
std::map<char16_t, Drive>& Table()
{
    static std::map<char16_t, Drive> table;
    return table;
}

std::string WithoutTrailingSlashes(std::string folder)
{
    // The size check keeps a lone "/": "/media/x//" becomes "/media/x", while "/" stays "/".
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::string& EntryFolder()
{
    static std::string folder;
    return folder;
}

bool EndsWithLnk(std::string_view name)
{
    // The size check keeps a name that is only ".lnk" from being renamed; "A.LNK" matches too.
    return name.size() > 4 && EqualNoCase(FromUtf8(name.substr(name.size() - 4)), u".lnk");
}

// FAT and exFAT refuse the characters a Windows name cannot hold.
ReservedChars ReservedCharsOn(std::u16string_view fileSystem)
{
    // The prefix test catches FAT, FAT16 and FAT32: "FAT32" gives PrivateUse, "NTFS" gives AsIs.
    return EqualNoCase(fileSystem.substr(0, 3), u"FAT") || EqualNoCase(fileSystem, u"exFAT") ? ReservedChars::PrivateUse
                                                                                             : ReservedChars::AsIs;
}

HostPath Failed(DWORD error)
{
    HostPath result;
    result.error = error;
    return result;
}

}  // namespace

std::vector<Drive> Drives()
{
    std::lock_guard lock(tableMutex);
    std::vector<Drive> drives;
    for (const auto& [letter, drive] : Table()) {
        drives.push_back(drive);
    }
    return drives;
}

std::optional<Drive> FindDrive(char16_t letter)
{
    letter = UpperChar(letter);
    std::lock_guard lock(tableMutex);
    const auto found = Table().find(letter);
    if (found == Table().end()) {
        return std::nullopt;
    }
    return found->second;
}

FileIdentity FolderIdentity(const std::string& hostFolder)
{
    struct stat info { };
    // lstat does not follow a link, so a link standing at the folder yields device 0, as does
    // anything that is not a folder.
    if (::lstat(hostFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return {};
    }
    return {info.st_dev, info.st_ino};
}

void MountDrive(const Drive& drive)
{
    Drive stored = drive;
    stored.letter = UpperChar(drive.letter);
    stored.hostFolder = WithoutTrailingSlashes(drive.hostFolder);
    // Device 0 means the caller gave no identity; what stands at the folder now is recorded. If
    // nothing is there, the drive stays at device 0 and a HeldDriveRoot of it holds nothing.
    if (stored.root.device == 0) {
        stored.root = FolderIdentity(stored.hostFolder);
    }
    std::lock_guard lock(tableMutex);
    Table()[stored.letter] = std::move(stored);
}

void UnmountDrive(char16_t letter)
{
    letter = UpperChar(letter);
    std::lock_guard lock(tableMutex);
    Table().erase(letter);
}

void ClearDrives()
{
    std::lock_guard lock(tableMutex);
    Table().clear();
}

HostPath ToHostPath(std::u16string_view windowsPath)
{
    if (windowsPath.size() > UNICODE_STRING_MAX_CHARS) {
        return Failed(ERROR_FILENAME_EXCED_RANGE);
    }
    const bool hasDrive = windowsPath.size() >= 2 && windowsPath[1] == u':' && UpperChar(windowsPath[0]) >= u'A' &&
                          UpperChar(windowsPath[0]) <= u'Z';
    // "C:foo" is refused because the third character must be a separator; "C:" alone passes.
    if (!hasDrive || (windowsPath.size() > 2 && !IsSeparator(windowsPath[2]))) {
        return Failed(ERROR_PATH_NOT_FOUND);
    }
    HostPath result;
    {
        std::lock_guard lock(tableMutex);
        const auto drive = Table().find(UpperChar(windowsPath[0]));
        if (drive == Table().end()) {
            return Failed(ERROR_PATH_NOT_FOUND);
        }
        result.path.reserve(drive->second.hostFolder.size() + windowsPath.size() + 1);
        result.path = drive->second.hostFolder;
        result.reserved = ReservedCharsOn(drive->second.fileSystem);
    }

    std::vector<std::u16string_view> names;
    std::u16string_view rest = windowsPath.substr(std::min<std::size_t>(windowsPath.size(), 3));
    while (!rest.empty()) {
        const auto end = std::find_if(rest.begin(), rest.end(), [](char16_t c) { return IsSeparator(c); });
        const std::u16string_view name = rest.substr(0, static_cast<std::size_t>(end - rest.begin()));
        // The min handles the last name when no separator follows it.
        rest.remove_prefix(std::min(rest.size(), name.size() + 1));
        if (name.empty() || name == u".") {
            continue;
        }
        if (name == u"..") {
            return Failed(ERROR_BAD_PATHNAME);
        }
        if (std::any_of(name.begin(), name.end(), [](char16_t c) { return IsForbiddenInName(c); })) {
            return Failed(ERROR_INVALID_NAME);
        }
        names.push_back(name);
    }

    result.rootLength = result.path.size();
    // "C:\" counts as ending with a separator, but "C:" does not.
    result.endsWithSeparator = windowsPath.size() > 2 && IsSeparator(windowsPath.back());
    for (const auto name : names) {
        // Avoids a double slash when the host folder is "/".
        if (result.path.back() != '/') {
            result.path += '/';
        }
        if (!ToHostName(name, result.path, result.reserved)) {
            return Failed(ERROR_INVALID_NAME);
        }
    }
    {
        std::lock_guard lock(tableMutex);
        const std::string& entries = EntryFolder();
        // Only a direct child of the entry folder is renamed: no further '/' may follow the
        // prefix. So ".../autostart/App.lnk" becomes ".../autostart/App.desktop", while
        // ".../autostart/sub/App.lnk" is left as it is.
        if (!entries.empty() && result.path.size() > entries.size() &&
            result.path.compare(0, entries.size(), entries) == 0 && result.path[entries.size()] == '/' &&
            result.path.find('/', entries.size() + 1) == std::string::npos && EndsWithLnk(result.path)) {
            result.path.replace(result.path.size() - 4, 4, ".desktop");
        }
    }
    // The drive letter must be set before PlaceBelowHeldRoot, which finds the holds by it.
    result.drive = UpperChar(windowsPath[0]);
    PlaceBelowHeldRoot(result);
    return result;
}

HostPath ToHostPathToChange(std::u16string_view windowsPath)
{
    HostPath host = ToHostPath(windowsPath);
    // Failed paths and placed paths pass through; only an unheld path can be refused below.
    if (!host.ok() || host.held()) {
        return host;
    }
    std::lock_guard lock(tableMutex);
    const auto drive = Table().find(host.drive);
    return drive != Table().end() && drive->second.bus == DriveBus::Usb ? Failed(ERROR_ACCESS_DENIED) : host;
}

void SetDesktopEntryFolder(std::string hostFolder)
{
    std::lock_guard lock(tableMutex);
    EntryFolder() = WithoutTrailingSlashes(std::move(hostFolder));
}

}  // namespace platform
