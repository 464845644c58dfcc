/*
 * Gathers the Easy Backup source roots and walks a folder tree, handing each file, failure and
 * stop to the caller's callbacks. Walk first looks up the root itself, unless it is a drive root,
 * and then lists the folder's entries. For each entry it skips dot names, reports case twins and
 * unsafe folder names, hands on files, and enters walked folders that are not excluded.
 * Cancellation is tested at every entry: the entry met after a cancel goes to OnStopped, and the
 * listing ends with 0.
 */
#include "backup/engine/EasyTreeWalk.h"

#include "backup/base/DrivePathCheck.h"
#include "backup/base/PathUtil.h"
#include "backup/base/SpecialFolders.h"
#include "backup/drive/Driveviewutil.h"
#include "backup/engine/DriveEntries.h"
#include "backup/engine/RunningJob.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

DWORD WindowsMajorVersion()
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof(version);
    // 0 when GetVersionExA fails, which leaves out the pictures, music and videos folders.
    return GetVersionExA(&version) ? version.dwMajorVersion : 0;
}

// The record of a folder the walk could not read: nothing but that it is a folder.
WIN32_FIND_DATAW UnreadFolder()
{
    WIN32_FIND_DATAW record{};
    record.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
    return record;
}

}  // namespace

EasySourceRoots ReadEasySourceRoots()
{
    EasySourceRoots roots;
    roots.Folders = {DesktopFolder(), DocumentsFolder()};
    if (WindowsMajorVersion() >= 6) {
        roots.Folders.insert(roots.Folders.end(), {PicturesFolder(), MusicFolder(), VideosFolder()});
    }
    roots.LocalAppData = LocalAppDataFolder();
    ListLocalFixedDisks(roots.LocalFixedDisks);
    return roots;
}

EasyTreeWalk::EasyTreeWalk(RunningJob& job)
    : job_(job), excludedPaths_{WindowsFolder(), UsersRootFolder(), ProgramFilesFolder(), CommonAppDataFolder()}
{
}

bool EasyTreeWalk::IsExcludedFolder(const std::u16string& fullPath, const std::u16string& name) const
{
    for (const std::u16string& excluded : excludedPaths_) {
        // An excluded path that came back empty matches nothing.
        if (!excluded.empty() && fullPath == excluded) {
            return true;
        }
    }
    // These names are caught at any depth and on any drive; only WINDOWS is compared without
    // regard to case, so "windows" matches too.
    return name == u"Program Files" || name == u"ProgramData" || platform::UpperCase(name) == u"WINDOWS";
}

int EasyTreeWalk::Walk(const std::u16string& folder, const std::u16string& name)
{
    // A false OnCall returns 0 before anything is looked up.
    if (!OnCall()) {
        return 0;
    }
    const std::u16string path = (folder.empty() ? folder : WithTrailingBackslash(folder)) + name;
    // A drive root such as "C:\" has no find record of its own, so it goes straight to the
    // listing.
    if (!path.ends_with(u":\\")) {
        WIN32_FIND_DATAW found;
        if (!FindEntry(path, &found)) {
            const DWORD error = GetLastError();
            // A root that does not exist is silent; anything below a root that cannot be found is
            // reported.
            if (!folder.empty() || (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)) {
                OnFailed(path, UnreadFolder(), error);
            }
            return 1;
        }
        if (IsPlainFileEntry(found)) {
            OnFile(path, found);
            return 1;
        }
        // A root that is itself a link is not followed either.
        if (IsLinkEntry(found)) {
            return 1;
        }
    }
    int result = 1;
    CaseTwins twins;
    const bool listed = ForEachFolderEntry(path, [&](const WIN32_FIND_DATAW& entry, int index) {
        OnEntry(index + 1);
        // Passed over before the stop, so that a folder just entered stops at its first entry.
        if (IsDotsName(entry.cFileName)) {
            return true;
        }
        const std::u16string fullPath = WithTrailingBackslash(path) + entry.cFileName;
        const bool entered = IsWalkedFolderEntry(entry) && !IsExcludedFolder(fullPath, entry.cFileName);
        // entered is worked out first, so that only an entry the walk would have handed on or
        // entered is reported as stopped.
        if (JobCancelRequested(job_)) {
            if (entered || IsPlainFileEntry(entry)) {
                OnStopped(fullPath, entry);
            }
            result = 0;
            return false;
        }
        // A name that differs only in case from an earlier entry is failed, and its earlier twin
        // keeps the name.
        if (twins.IsTwin(entry)) {
            OnFailed(fullPath, entry, ERROR_ALREADY_EXISTS);
        } else if (IsWalkedFolderEntry(entry) && !IsSafeDriveName(entry.cFileName)) {
            // Joined into a path, the name would lead somewhere else.
            OnFailed(fullPath, entry, ERROR_INVALID_NAME);
        } else if (IsPlainFileEntry(entry)) {
            OnFile(fullPath, entry);
        } else if (entered) {
            // The nested result is not kept here: a cancel inside it is met at this folder's next
            // entry test.
            Walk(path, entry.cFileName);
        }
        return true;
    });
    if (!listed) {
        // A zero ListingError reports nothing.
        if (const DWORD error = ListingError()) {
            OnFailed(path, UnreadFolder(), error);
        }
    }
    return result;
}
