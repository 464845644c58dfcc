#pragma once
// The copy a backup makes of a file into a folder where its name is normally still free, the
// writer that gives a copy its name only when it is whole, and the free name a file is written
// under before it takes its place.

#include "platform/drives.h"
#include "platform/files.h"

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// What a copy holds its source to: the file's identity, size, write and change times when the copy
// opened it. A copy is whole only when the source has them all again after it and the copy holds
// that many bytes; a file written through a shared mapping without any time changing cannot show.
// Where the file system keeps times in whole seconds (or coarser), a change in the tick of the
// source's change time does not show either: such a copy is doubted (DoubtedAtCheck) and made once
// more after that tick (CopyByTries).
struct SourceVersion {
    FileIdentity id;
    ULONGLONG size = 0;
    timespec lastWrite{};
    timespec changed{};
    unsigned mode = 0;  // kept by the copy: the permission bits
    timespec opened{};  // the clock the file system stamps times with, at the open
    time_t tick = 0;  // the file system's time granularity in seconds; 0 for a finer one
};

// The file a failed copy failed on: the source (its open, a read, its check after the copy) or the
// destination (its making, a write, its attributes and name). Only a failure on a backup drive may be
// the drive gone, so a job asks its drive only about those.
enum class CopySide { Source, Destination };

// Of the calling thread's last failed CopyFileExW, CopyFileW or CopyFileToFreeName, the file it failed
// on, as GetLastError gives its error.
CopySide LastCopyFailedOn();

// CopyFileExW to a name that no entry of its folder holds in any case, the copy getting exactly
// `attributes` (FILE_ATTRIBUTE_NORMAL, or read-only, hidden and system bits) rather than the
// source's plus archive, and the source's permission bits, before it is given its name. Fails with ERROR_FILE_EXISTS,
// having written nothing, when the name is taken or its folder is not found as written: the general way then decides.
// listed, when given, is the source's find record from a listing: the copy then trusts it at the open rather than
// reading the source's status, and checks it after the copy. A source changed or replaced since its listing but before
// the copy began is copied once more as it is then, its progress starting over from 0; one changed during the copy
// fails with ERROR_SHARING_VIOLATION, as without a listing, and so does one whose size is not the listed one under the
// listed write time (being written, its times not yet stamped).
BOOL CopyFileToFreeName(LPCWSTR from, LPCWSTR to, LPPROGRESS_ROUTINE progress, void* data, DWORD attributes,
                        const WIN32_FIND_DATAW* listed = nullptr);

// For a copy read through a handle of its own (the container's coder), the rule the copies here
// keep. The version of the open source, 0 or the Windows error; ERROR_SHARING_VIOLATION, as
// above, when listed (may be null) shows the file being written.
DWORD ReadSourceVersion(HANDLE file, const WIN32_FIND_DATAW* listed, SourceVersion* version);
// 0 when the open source still has the version read at its open, so that the version's size in
// bytes read since is the whole of one version; else ERROR_SHARING_VIOLATION.
DWORD CheckSourceUnchanged(HANDLE file, const SourceVersion& atOpen);
// Asked once CheckSourceUnchanged passed: true when the clock passed through the tick of the
// version's change time between the open and now, so that a change in that tick could have left
// the times as they were. A change time ahead of the clock, or in a tick before the open's, is no
// doubt.
bool DoubtedAtCheck(const SourceVersion& atOpen);

// What keeps a waiting copy's job answering: called between short slices of the wait with the
// version waited on; false once the copy is to stop.
using KeepCopying = std::function<bool(const SourceVersion& waitingOn)>;

// Returns true once the clock the file system stamps by has passed the tick of the version's change
// time, so that a change from then on shows in the source's times: of a doubted copy, within about
// a tick, whatever the clock is set to meanwhile. False, at once, when keepGoing answers false.
bool WaitOutTick(const SourceVersion& atOpen, const KeepCopying& keepGoing);

// What one try of a copy came to: done, with 0 or the Windows error; to be tried again at once
// from a fresh open; or doubted, to be tried again once its change time's tick has passed.
struct CopyTry {
    enum class Next { Done, Again, AfterTick };

    // Not explicit: a try that is done returns its result.
    CopyTry(DWORD result) : error(result) { }
    static CopyTry Again() { return {Next::Again, {}}; }
    static CopyTry AfterTick(const SourceVersion& doubted) { return {Next::AfterTick, doubted}; }

    Next next = Next::Done;
    DWORD error = 0;
    SourceVersion doubted;

private:
    CopyTry(Next then, const SourceVersion& version) : next(then), doubted(version) { }
};

// Tries a copy until a try is done. A doubted try waits out its tick, keepGoing asked all the
// while, and the copy is tried once more; doubted again, it fails with ERROR_SHARING_VIOLATION. A
// wait keepGoing stops ends the copy as cancelled (ERROR_REQUEST_ABORTED). tryOnce decides how
// often it asks to be tried again at once.
template <class Try> DWORD CopyByTries(Try&& tryOnce, const KeepCopying& keepGoing)
{
    for (bool waited = false;;) {
        const CopyTry tried = tryOnce();
        if (tried.next == CopyTry::Next::Done) {
            return tried.error;
        }
        if (tried.next == CopyTry::Next::AfterTick) {
            if (waited) {
                return ERROR_SHARING_VIOLATION;
            }
            waited = true;
            if (!WaitOutTick(tried.doubted, keepGoing)) {
                return ERROR_REQUEST_ABORTED;
            }
        }
    }
}

class FileHandle;

// A copy in progress, given its name only when complete, so that a failure never leaves a
// half-written file nor loses the old one. It is written to an unnamed file in the destination
// folder where the file system has them (nothing is left behind even by a crash), else to a
// temporary name beside the destination that goes with the copy when it is not completed.
class PendingCopy {
public:
    explicit PendingCopy(HostPath target);
    ~PendingCopy();
    PendingCopy(const PendingCopy&) = delete;
    PendingCopy& operator=(const PendingCopy&) = delete;

    // Creates the file in the folder of the target with exactly the permission bits, from the start
    // (a private file is never readable by others on the way); false with errno on failure.
    bool Create(unsigned permissions);
    FileHandle& file() { return *file_; }
    HANDLE handle();
    // Gives the copy its name, replacing a file of that name when mayReplace, and closes it; false
    // with errno.
    bool Commit(bool mayReplace);

private:
    bool MakeFile(unsigned permissions);
    bool Adopt(int fd);

    HostPath target_;
    std::string tempPath_;
    std::unique_ptr<FileHandle> file_;
};

// For a copy written through a handle of its own (the container's coder): the pending copy of the
// file at path, created with the source's permission bits (owner, group, others), writable by the
// owner; null with the last error when it cannot be created (ERROR_CANT_ACCESS_FILE for a link on
// the way, platform/drive_root.h).
std::unique_ptr<PendingCopy> CreatePendingCopy(LPCWSTR path, const SourceVersion& source);
// Gives the complete copy the source's write time and then its name, replacing a file of that name;
// FALSE with the last error, the copy then left unnamed.
BOOL CommitPendingCopy(PendingCopy& copy, const SourceVersion& source);

// What FreeNameBeside puts after the path, before a decimal number.
inline constexpr std::u16string_view kFreeNameMark = u".~part";

// A name beside the path (the path with ".~partN") that no entry holds yet.
std::u16string FreeNameBeside(const std::u16string& path);

}  // namespace platform
