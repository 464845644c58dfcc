#pragma once
// The temporary drive of the engine tests, the random contents they write, the choice of every
// Easy category, and the reading of failed lines.

#include "backup/engine/Categories.h"
#include "backup/engine/FileServices.h"
#include "platform/text.h"
#include "platform/win_types.h"
#include "tests/support/temp_drive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace enginetest {

using testsupport::TempDrive;

inline constexpr PerEasyCategory<BYTE> kEveryCategory = {1, 1, 1, 1, 1};

inline std::vector<unsigned char> RandomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<unsigned char> bytes(n);
    for (auto& b : bytes) {
        b = static_cast<unsigned char>(random());
    }
    return bytes;
}

// The error number a failed line ("path     ErrorCode : n") ends in.
inline DWORD ErrorOfFailedLine(const std::u16string& line)
{
    return static_cast<DWORD>(std::stoul(platform::ToUtf8(line.substr(line.rfind(u' ') + 1))));
}

// The failed lines that name one of `paths`, in their order.
inline std::vector<std::u16string> LinesNaming(const std::vector<std::u16string>& failed,
                                               const std::vector<std::u16string>& paths)
{
    std::vector<std::u16string> lines;
    for (const std::u16string& line : failed) {
        if (std::find(paths.begin(), paths.end(), FailedFilePath(line)) != paths.end()) {
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace enginetest
