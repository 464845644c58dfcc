#pragma once
// The program's removals of files (unlinkat(2), the call the platform deletes a file with) as the
// test program that links this sees them, so that a test refuses the removal of one file at the
// call it chooses, as a disk that fails, a folder that refuses changes or a file system remounted
// read-only refuses it.

#include "tests/support/path_seam.h"

namespace testsupport {

// While the object lives, each removal of the file at `file` (a host path) fails with `error` (an
// errno), the first one only or every one (PathSeam).
class UnlinkSeam : public PathSeam {
public:
    UnlinkSeam(const std::filesystem::path& file, int error, Refuse refuse = Refuse::Once);
};

}  // namespace testsupport
