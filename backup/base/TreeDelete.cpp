/*
 * DeleteTree hands the path to TreeDelete::Below, which removes a link or a file directly;
 * otherwise it lists the folder, empties it depth-first and then removes it. Every attempt passes
 * through Step, which fills the caller's TreeDeleteFailure once. betweenEntries is asked before
 * each listed entry, and a false answer ends every level of the recursion.
 */
#include "backup/base/TreeDelete.h"

#include "backup/base/DrivePathCheck.h"
#include "backup/base/PathToChange.h"
#include "backup/base/PathUtil.h"
#include "platform/files.h"

namespace {

bool IsDirectory(DWORD attributes)
{
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Windows refuses to delete a read-only file; the bits go first.
bool DeleteFileWithBits(const std::u16string& path, DWORD attributes)
{
    // Hidden is cleared along with read-only; a failing SetFileAttributesW shows up as the
    // DeleteFileW failure.
    if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN)) != 0) {
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    return DeleteFileW(path.c_str()) != FALSE;
}

struct TreeDelete {
    const std::function<bool()>& betweenEntries;
    TreeDeleteFailure* firstFailure;
    // Set once betweenEntries answered false; nothing more is deleted then.
    bool stopped = false;

    // Keeps the step's result; a failed step that did not find its entry gone is what stayed.
    bool Step(bool done, const std::u16string& path)
    {
        const DWORD error = done ? ERROR_SUCCESS : GetLastError();
        const bool gone = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        // Only the first real failure is kept; later ones leave it alone.
        if (!done && !gone && firstFailure != nullptr && firstFailure->path.empty()) {
            *firstFailure = {PathToChange(path, error), error};
        }
        return done;
    }

    bool Below(const std::u16string& path)
    {
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            return Step(false, path);
        }
        // Removed as a link with RemoveDirectoryW, so whatever lies behind it is never listed.
        if (IsDirectory(attributes) && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            return Step(RemoveDirectoryW(path.c_str()) != FALSE, path);
        }
        // A path ending in ":\" is always listed, as a drive root, whatever its attributes say.
        if (!IsDirectory(attributes) && !path.ends_with(u":\\")) {
            return Step(DeleteFileWithBits(path, attributes), path);
        }
        WIN32_FIND_DATAW entry;
        HANDLE find = FindFirstFileW((WithTrailingBackslash(path) + u"*.*").c_str(), &entry);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                // An empty betweenEntries never stops the delete.
                stopped = betweenEntries && !betweenEntries();
                if (stopped) {
                    break;
                }
                const std::u16string name = entry.cFileName;
                // A name no Windows folder holds would name another entry once joined: it stays.
                if (name == u"." || name == u".." || !IsSafeDriveName(name)) {
                    continue;
                }
                const std::u16string child = WithTrailingBackslash(path) + name;
                if (IsDirectory(entry.dwFileAttributes)) {
                    // A stop inside the child leaves stopped set, which ends this loop as well.
                    Below(child);
                } else {
                    Step(DeleteFileWithBits(child, entry.dwFileAttributes), child);
                }
            } while (!stopped && FindNextFileW(find, &entry));
            FindClose(find);
        } else {
            Step(false, path);
        }
        if (stopped) {
            return false;
        }
        // Returns true even when this removal or an entry below it failed; Step has already
        // recorded that, and only a stop gives false here.
        Step(RemoveDirectoryW(path.c_str()) != FALSE, path);
        return true;
    }
};

}  // namespace

bool DeleteTree(const std::u16string& path, const std::function<bool()>& betweenEntries,
                TreeDeleteFailure* firstFailure)
{
    TreeDelete tree{betweenEntries, firstFailure};
    return tree.Below(path);
}
