/*
 * Answers Windows volume queries from the drive table and the host file system. Root texts like
 * "C:\" are looked up with FindDrive. A known drive whose host folder does not exist reads as
 * having no root or as not ready. Space figures and the read-only flag come from statvfs on the
 * folder, opened through WithCaseFallback. GetLogicalDrives builds its bitmask from the whole
 * table.
 */
#include "platform/drives.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/host_case.h"
#include "platform/unique_fd.h"
#include "platform/win_names.h"

#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace {

using platform::Fail;

// The drive that a root text "X:\" (or "X:") names, when it is in the table.
std::optional<platform::Drive> DriveOfRoot(LPCWSTR root)
{
    const std::u16string_view text = root ? root : u"";
    // Only "X:" or "X:" plus one separator is accepted; "X:\foo", "X", empty text and null give no
    // drive.
    const bool isRoot = (text.size() == 2 || (text.size() == 3 && platform::IsSeparator(text[2]))) && text[1] == u':';
    return isRoot ? platform::FindDrive(text[0]) : std::nullopt;
}

bool IsFolder(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A null buffer succeeds and copies nothing. Otherwise size must hold the text plus the
// terminator, so a 5-character label needs 6.
bool CopyText(const std::u16string& text, LPWSTR buffer, DWORD size)
{
    if (!buffer) {
        return true;
    }
    if (text.size() + 1 > size) {
        return false;
    }
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = u'\0';
    return true;
}

// The file system that holds the folder at path, as its drive is reached now (below a held root).
BOOL FileSystemOf(LPCWSTR path, struct statvfs& fs)
{
    platform::HostPath host = platform::ToHostPath(path ? path : u"");
    if (!host.ok()) {
        return Fail(host.error);
    }
    const platform::UniqueFd folder(platform::WithCaseFallback(host, [&host](int dirFd, const char* name) {
        // O_PATH is enough for fstatvfs and needs no read access to the folder.
        return ::openat(dirFd, name, O_PATH | O_DIRECTORY | O_CLOEXEC | host.noFollow());
    }));
    if (!folder.valid() || ::fstatvfs(folder.get(), &fs) != 0) {
        // errno comes from whichever step failed. ENOENT becomes ERROR_PATH_NOT_FOUND; other
        // values are mapped by WindowsErrorFromErrno.
        return Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : WindowsErrorFromErrno(errno));
    }
    return TRUE;
}

}  // namespace

BOOL GetDiskFreeSpaceExW(LPCWSTR root, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total, ULARGE_INTEGER* totalFree)
{
    struct statvfs fs { };
    if (!FileSystemOf(root, fs)) {
        return FALSE;
    }
    // Counts are in f_frsize units: 1000 blocks of 4096 bytes give 4096000. freeToCaller uses the
    // blocks free to unprivileged users, and totalFree all free blocks.
    const ULONGLONG unit = fs.f_frsize;
    if (freeToCaller) {
        freeToCaller->QuadPart = fs.f_bavail * unit;
    }
    if (total) {
        total->QuadPart = fs.f_blocks * unit;
    }
    if (totalFree) {
        totalFree->QuadPart = fs.f_bfree * unit;
    }
    return TRUE;
}

UINT GetDriveTypeW(LPCWSTR root)
{
    const auto drive = DriveOfRoot(root);
    // A known drive whose folder is missing answers DRIVE_NO_ROOT_DIR, the same as an unknown
    // root.
    return drive && IsFolder(drive->hostFolder) ? drive->type : DRIVE_NO_ROOT_DIR;
}

DWORD GetLogicalDrives()
{
    DWORD mask = 0;
    for (const auto& drive : platform::Drives()) {
        // Letter C sets bit 2, value 4.
        mask |= DWORD{1} << (drive.letter - u'A');
    }
    return mask;
}

BOOL GetVolumeInformationW(LPCWSTR root, LPWSTR volumeName, DWORD volumeNameSize, DWORD* serialNumber,
                           DWORD* maxComponentLength, DWORD* fileSystemFlags, LPWSTR fileSystemName,
                           DWORD fileSystemNameSize)
{
    const auto drive = DriveOfRoot(root);
    if (!drive) {
        return Fail(ERROR_PATH_NOT_FOUND);
    }
    if (!IsFolder(drive->hostFolder)) {
        return Fail(ERROR_NOT_READY);
    }
    // volumeName may already be filled when only fileSystemName is too small.
    if (!CopyText(drive->label, volumeName, volumeNameSize) ||
        !CopyText(drive->fileSystem, fileSystemName, fileSystemNameSize)) {
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    if (serialNumber) {
        *serialNumber = drive->serial;
    }
    if (maxComponentLength) {
        *maxComponentLength = 255;
    }
    if (fileSystemFlags) {
        constexpr DWORD kCasePreservedNames = 0x2;
        constexpr DWORD kUnicodeOnDisk = 0x4;
        struct statvfs fs { };
        // The second lookup runs only when flags are asked for. Its failure returns FALSE after
        // the other outputs were filled.
        if (!FileSystemOf(root, fs)) {
            return FALSE;
        }
        *fileSystemFlags = kCasePreservedNames | kUnicodeOnDisk | ((fs.f_flag & ST_RDONLY) ? FILE_READ_ONLY_VOLUME : 0);
    }
    return TRUE;
}
