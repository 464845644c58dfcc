#pragma once
// What the user has to change before a change that the disk refused can be made: a removal, a
// folder made, or a file written whole beside its name and moved in (the list files).

#include "platform/win_types.h"

#include <string>

// For a change of path refused with ERROR_ACCESS_DENIED: the drive's root ("X:\") when the drive's
// file system refuses every change (mounted read-only); else the folder that holds path, or the
// nearest one there above it, when it may lose no entry (immutable, append-only or closed to the
// user: an entry goes, and a file moves in, with FILE_DELETE_CHILD on its folder). Otherwise, and
// for any other error, path itself.
std::u16string PathToChange(const std::u16string& path, DWORD error);
