#pragma once
// Removing a file or a whole folder tree, for the jobs and for the setup program's own folders.

#include "platform/win_types.h"

#include <functional>
#include <string>

// The first entry that a delete could not remove or look at, and the error it failed with.
struct TreeDeleteFailure {
    std::u16string path;
    DWORD error = ERROR_SUCCESS;
};

// Deletes a file, or a folder with everything below it; a linked folder is removed as a link and
// never entered. Read-only and hidden files go as well. betweenEntries runs before each entry, so
// that a long delete can let the window breathe; when it answers false the delete stops there.
// False when the path does not exist, a single file cannot be deleted or the delete was stopped.
// firstFailure, when given, learns what stayed first; an entry found gone meanwhile is no failure.
// An entry that could not go is named by what has to change before it can (PathToChange): the
// drive whose file system refuses every change, the folder that may lose no entry, or the entry.
bool DeleteTree(const std::u16string& path, const std::function<bool()>& betweenEntries = {},
                TreeDeleteFailure* firstFailure = nullptr);
