/*
 * Implements the Win32 file calls on top of FileHandle. CreateFileW maps the path, opens it
 * through OpenHostFile and turns the FileHandle into a HANDLE. The other calls turn the HANDLE
 * back with HandleAs and act on its descriptor. Reads, writes, truncation and time changes are
 * checked against the access recorded on the handle. CloseHandle deletes the object, and the
 * FileHandle destructor releases its share-mode entry and closes the descriptor.
 */
#include "platform/devices.h"
#include "platform/disk_wait.h"
#include "platform/drive_changes.h"
#include "platform/errors.h"
#include "platform/file_handle.h"
#include "platform/file_times.h"
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::Fail;
using platform::FileHandle;

// Fails with the Windows error that matches the current errno.
BOOL FailWithErrno()
{
    return Fail(WindowsErrorFromErrno(errno));
}

bool IsDevicePath(std::u16string_view path)
{
    // Only the four-character prefix backslash, backslash, dot, backslash followed by at least one
    // more character counts as a device path.
    return path.size() > 4 && path.substr(0, 4) == u"\\\\.\\";
}

}  // namespace

HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD share, void*, DWORD disposition, DWORD flags, HANDLE)
{
    const std::u16string_view text = path ? path : u"";
    if (IsDevicePath(text)) {
        return platform::OpenDevice(text, access, share);
    }
    // Write access, or any disposition other than OPEN_EXISTING, may change the drive, so the path
    // is mapped for change.
    const bool changes = (access & GENERIC_WRITE) != 0 || disposition != OPEN_EXISTING;
    platform::HostPath host = changes ? platform::ToHostPathToChange(text) : platform::ToHostPath(text);
    if (!host.ok()) {
        SetLastError(host.error);
        return INVALID_HANDLE_VALUE;
    }
    auto file = platform::OpenHostFile(host, access, share, disposition, flags);
    if (!file) {
        return INVALID_HANDLE_VALUE;
    }
    // A hint only; its result is ignored.
    if (flags & FILE_FLAG_SEQUENTIAL_SCAN) {
        ::posix_fadvise(file->fd(), 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    // Ownership moves to the handle table, and CloseHandle later frees it.
    return platform::ToHandle(file.release());
}

BOOL ReadFile(HANDLE handle, void* buffer, DWORD toRead, DWORD* read, void*)
{
    auto* file = platform::HandleAs<FileHandle>(handle);
    // The count is zeroed before any check, so callers see 0 on every early failure.
    if (read) {
        *read = 0;
    }
    if (!file) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    if (!(file->access() & GENERIC_READ)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    DWORD done = 0;
    // Short reads are repeated until toRead bytes arrive or end of file is reached. *read tracks
    // progress, so a later failure still reports the bytes already read. Reading at end of file
    // returns TRUE with 0.
    while (done < toRead) {
        const ssize_t n = platform::RetryOnInterrupt(
            [&] { return ::read(file->fd(), static_cast<char*>(buffer) + done, toRead - done); });
        if (n < 0) {
            return FailWithErrno();
        }
        if (n == 0) {
            break;
        }
        done += static_cast<DWORD>(n);
        if (read) {
            *read = done;
        }
    }
    return TRUE;
}

BOOL WriteFile(HANDLE handle, const void* buffer, DWORD toWrite, DWORD* written, void*)
{
    auto* file = platform::HandleAs<FileHandle>(handle);
    if (written) {
        *written = 0;
    }
    if (!file) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    if (!(file->access() & GENERIC_WRITE)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    DWORD done = 0;
    // Partial writes are repeated until every byte is written, with *written updated after each
    // one.
    while (done < toWrite) {
        const ssize_t n = platform::RetryOnInterrupt(
            [&] { return ::write(file->fd(), static_cast<const char*>(buffer) + done, toWrite - done); });
        if (n < 0) {
            return FailWithErrno();
        }
        done += static_cast<DWORD>(n);
        if (written) {
            *written = done;
        }
    }
    return TRUE;
}

BOOL SetFilePointerEx(HANDLE handle, LARGE_INTEGER distance, LARGE_INTEGER* newPosition, DWORD method)
{
    auto* file = platform::HandleAs<FileHandle>(handle);
    if (!file) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    // The mapping is computed before the method is range-checked; an out-of-range method fails
    // just below before whence is used.
    const int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : SEEK_END;
    if (method > FILE_END) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    const off_t position = ::lseek(file->fd(), distance.QuadPart, whence);
    if (position < 0) {
        // lseek reports a negative resulting position as EINVAL, which is shown as
        // ERROR_NEGATIVE_SEEK.
        return Fail(errno == EINVAL ? ERROR_NEGATIVE_SEEK : WindowsErrorFromErrno(errno));
    }
    if (newPosition) {
        newPosition->QuadPart = position;
    }
    return TRUE;
}

BOOL GetFileSizeEx(HANDLE handle, LARGE_INTEGER* size)
{
    auto* file = platform::HandleAs<FileHandle>(handle);
    if (!file || !size) {
        return Fail(file ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    }
    struct stat info { };
    if (::fstat(file->fd(), &info) != 0) {
        return FailWithErrno();
    }
    size->QuadPart = info.st_size;
    return TRUE;
}

BOOL SetEndOfFile(HANDLE handle)
{
    auto* file = platform::HandleAs<FileHandle>(handle);
    if (!file) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    if (!(file->access() & GENERIC_WRITE)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    const off_t position = ::lseek(file->fd(), 0, SEEK_CUR);
    // ftruncate to the current position both shortens and lengthens the file; lengthening fills
    // with zeros.
    if (position < 0 || ::ftruncate(file->fd(), position) != 0) {
        return FailWithErrno();
    }
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE handle)
{
    auto* file = platform::HandleAs<FileHandle>(handle);
    if (!file) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    // The descriptor's data are pushed to the disk through WaitForDisk, and any nonzero result
    // fails with errno.
    return platform::WaitForDisk(file->fd(), platform::DiskWait::File) == 0 ? TRUE : FailWithErrno();
}

BOOL GetFileTime(HANDLE handle, FILETIME* creation, FILETIME* access, FILETIME* lastWrite)
{
    auto* file = platform::HandleAs<FileHandle>(handle);
    if (!file) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    struct statx st { };
    if (::statx(file->fd(), "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &st) != 0) {
        return FailWithErrno();
    }
    if (creation) {
        *creation = platform::ToFileTime((st.stx_mask & STATX_BTIME) ? st.stx_btime : st.stx_ctime);
    }
    if (access) {
        *access = platform::ToFileTime(st.stx_atime);
    }
    if (lastWrite) {
        *lastWrite = platform::ToFileTime(st.stx_mtime);
    }
    return TRUE;
}

// Linux cannot set a creation time; it is accepted and left as it is.
BOOL SetFileTime(HANDLE handle, const FILETIME*, const FILETIME* access, const FILETIME* lastWrite)
{
    auto* file = platform::HandleAs<FileHandle>(handle);
    if (!file) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    if (!(file->access() & GENERIC_WRITE)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    const auto toTimespec = [](const FILETIME* time) {
        // A null or zero FILETIME becomes UTIME_OMIT, which leaves that time unchanged.
        return time && FileTimeToU64(*time) != 0 ? platform::ToTimespec(*time) : timespec{0, UTIME_OMIT};
    };
    // futimens takes the access time first, then the modification time.
    const timespec times[2] = {toTimespec(access), toTimespec(lastWrite)};
    return ::futimens(file->fd(), times) == 0 ? TRUE : FailWithErrno();
}

BOOL platform::MarkRunnable(HANDLE handle)
{
    auto* file = platform::HandleAs<FileHandle>(handle);
    struct stat info { };
    if (!file) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    if (::fstat(file->fd(), &info) != 0 ||
        ::fchmod(file->fd(), (info.st_mode & 0777) | ((info.st_mode & 0444) >> 2)) != 0) {
        return ::FailWithErrno();
    }
    return TRUE;
}

BOOL CloseHandle(HANDLE handle)
{
    auto* object = platform::HandleAs<platform::HandleObject>(handle);
    if (!object) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    // Deleting through the base type runs the FileHandle destructor, which unregisters the handle.
    delete object;
    return TRUE;
}
