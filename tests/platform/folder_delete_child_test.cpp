// Whether a folder may lose its entries, asked as Windows asks it (the folder opened for
// FILE_DELETE_CHILD), tells a file that refuses to go from a folder that refuses to lose it.

#include "platform/files.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/temp_drive.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using testsupport::TempDrive;

namespace {

// The folder opened with access; ERROR_SUCCESS or the error it failed with.
DWORD OpenFolder(const std::u16string& path, DWORD access)
{
    const HANDLE folder = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) {
        return GetLastError();
    }
    CloseHandle(folder);
    return ERROR_SUCCESS;
}

}  // namespace

// A folder with one file, the file or the folder flagged: the folder opens for FILE_DELETE_CHILD
// only where it may lose the file, while a plain open of it is never refused; a file that does not
// go with the folder opening for FILE_DELETE_CHILD is kept by itself.
TEST(FolderDeleteChild, OpensOnlyForAFolderThatMayLoseItsEntries)
{
    const struct Case {
        const char* name;
        const char* flagged;  // none: nothing flagged
        int flag;
        DWORD deleteChild;  // the open for FILE_DELETE_CHILD
        DWORD fileDelete;
    } cases[] = {
        {"the file immutable", "dir/file", FS_IMMUTABLE_FL, ERROR_SUCCESS, ERROR_ACCESS_DENIED},
        {"the folder immutable", "dir", FS_IMMUTABLE_FL, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
        {"the folder append-only", "dir", FS_APPEND_FL, ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
        {"nothing flagged", nullptr, 0, ERROR_SUCCESS, ERROR_SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDrive x(u'X');
        x.Write("dir/file", "data");
        std::optional<testsupport::EntryFlag> flagged;
        if (c.flagged != nullptr) {
            flagged.emplace(x.Host(c.flagged), c.flag);
            if (!flagged->Set()) {
                GTEST_SKIP() << "the flag cannot be set here";
            }
        }

        EXPECT_EQ(OpenFolder(x.Path(u"dir"), FILE_DELETE_CHILD), c.deleteChild);
        EXPECT_EQ(OpenFolder(x.Path(u"dir"), GENERIC_READ), ERROR_SUCCESS);
        EXPECT_EQ(DeleteFileW(x.Path(u"dir\\file").c_str()) ? ERROR_SUCCESS : GetLastError(), c.fileDelete);
        flagged.reset();
    }
}
