#pragma once
// Helpers on Windows path texts ("X:\dir\file") and on folders. Only CreateDirPathLike says whether
// a folder was made: after the others a failed creation shows as a folder still missing when the
// caller uses it.

#include "platform/win_types.h"

#include <string>

void CreateDirIfMissing(const std::u16string& path);
// Creates every missing level of the path.
void CreateDirPath(const std::u16string& path);
// The same for a folder that stands for the folder model (a copy of it): each level made that
// stands for a level of model, the two paths matched from their ends ("X" standing for "X:\"),
// takes that folder's permission bits (an empty model: none does); the others are made plainly.
// ERROR_SUCCESS once the folder is there; otherwise the error of the first level that could not be
// made, which `unmade` (when given) receives, and no level below it is tried.
DWORD CreateDirPathLike(const std::u16string& path, const std::u16string& model, std::u16string* unmade = nullptr);
bool PathExists(const std::u16string& path);
// True when the path is there, or a look at it is refused rather than finding nothing (a link on
// the way, a disk that does not answer): it is not known gone.
bool PathMayExist(const std::u16string& path);
// True only for an entry that a listing of its parent shows as a folder: false for "X:\" and for a
// path that ends in "\".
bool DirExists(const std::u16string& path);

std::u16string WithTrailingBackslash(std::u16string text);
// The part before the last "\" once one trailing "\" is dropped; empty when no "\" remains.
std::u16string ParentFolderOf(const std::u16string& path);
// The part after the last "\" once one trailing "\" is dropped; empty when no "\" remains.
std::u16string LastComponentOf(const std::u16string& path);
// The path from its fourth character on (drops "X:\").
std::u16string WithoutDrivePrefix(const std::u16string& path);
