#pragma once
// The program's looks at files (statx(2), the call GetFileAttributesW looks with, and fstatat(2),
// which tells whose a file is) as the test program that links this sees them, so that a test refuses
// the look at one file at the call it chooses, as a failing disk or a network home refuses it.

#include "tests/support/path_seam.h"

namespace testsupport {

// While the object lives, each look at the file at `file` (a host path) fails with `error` (an
// errno), the first one only or every one (PathSeam).
class LookSeam : public PathSeam {
public:
    LookSeam(const std::filesystem::path& file, int error, Refuse refuse = Refuse::Once);
};

}  // namespace testsupport
