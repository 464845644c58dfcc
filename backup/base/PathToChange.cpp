#include "backup/base/PathToChange.h"

#include "backup/base/PathUtil.h"
#include "backup/base/ScopedFile.h"
#include "platform/files.h"

namespace {

// A drive's root ends in "\", a folder's path does not.
std::u16string AsFolder(std::u16string folder)
{
    return folder.ends_with(u':') ? folder + u'\\' : folder;
}

bool RefusesEveryChange(const std::u16string& root)
{
    DWORD flags = 0;
    return GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
           (flags & FILE_READ_ONLY_VOLUME) != 0;
}

}  // namespace

std::u16string PathToChange(const std::u16string& path, DWORD error)
{
    if (error != ERROR_ACCESS_DENIED) {
        return path;
    }
    const std::u16string root = path.substr(0, 3);
    if (RefusesEveryChange(root)) {
        return root;
    }
    // A folder that is not there was to be made in the one above it.
    std::u16string folder = AsFolder(ParentFolderOf(path));
    while (folder.size() > root.size() && !PathMayExist(folder)) {
        folder = AsFolder(ParentFolderOf(folder));
    }
    const ScopedFile opened(CreateFileW(folder.c_str(), FILE_DELETE_CHILD,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return opened.IsOpen() || GetLastError() != ERROR_ACCESS_DENIED ? path : folder;
}
