#pragma once
// The program's opens of files (openat(2), the call CreateFileW opens with) as the test program
// that links this sees them, so that a test refuses the open of one file at the call it chooses, as
// a failing disk or a network home refuses it.

#include "tests/support/path_seam.h"

namespace testsupport {

// While the object lives, each open of the file at `file` (a host path) fails with `error` (an
// errno), the first one only or every one (PathSeam).
class OpenSeam : public PathSeam {
public:
    OpenSeam(const std::filesystem::path& file, int error, Refuse refuse = Refuse::Once);
};

}  // namespace testsupport
