#pragma once
// What belongs to the user the program runs as (its effective user). The per-user data folder is
// that user's alone; what another account placed there is never taken for the user's own.

#include "platform/win_types.h"

// Makes the folder (0700; its parent must exist) or, when it is a folder of the user and no link,
// takes every other account's access to it away: group and other bits, access-list entries and
// inherited default entries. FALSE with ERROR_ACCESS_DENIED for another user's folder, a link or a
// file of that name; else with the error of the path.
BOOL MakeOwnFolder(LPCWSTR path);

// Whose the file or folder that path names is, the last link not followed.
enum class ItemOwner {
    User,
    // Another account's item, or a link (ERROR_ACCESS_DENIED).
    Other,
    // Nothing is there.
    Nothing,
    // The look failed otherwise (refused, an input/output error): the last error says why. A look
    // refused is no sign of another account's item.
    Unknown,
};
ItemOwner OwnerOfItem(LPCWSTR path);
