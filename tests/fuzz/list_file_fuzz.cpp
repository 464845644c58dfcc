// Feeds arbitrary bytes to the reader of list files and holds it to the lines the string list makes
// of the same bytes: once as a file of their own, and once behind a filler that ends the reader's
// 64 KiB buffer inside them, so that a mark, a line break or an odd byte straddles its edge.

#include "lists/list_file_reader.h"
#include "lists/string_list.h"
#include "tests/fuzz/fuzz_drive.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kReaderBuffer = 65536;

void Require(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

// The bytes as the file the reader reads. A file the target cannot write (its disk full) is no
// finding: the input is skipped, and said so.
bool WroteInput(const std::string& bytes)
{
    std::ofstream file(FuzzDriveFolder() + "/in.lst", std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "list_file_fuzz: input skipped, its file could not be written\n");
    }
    return static_cast<bool>(file);
}

void RequireLinesAsDecoded(const std::string& bytes)
{
    if (!WroteInput(bytes)) {
        return;
    }
    std::vector<std::u16string> read;
    Require(lists::ReadListFile(u"Z:\\in.lst", [&read](std::u16string_view line) { read.emplace_back(line); }));
    lists::TStringList decoded;
    decoded.Decode(bytes);
    Require(read == decoded.Lines());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    RequireLinesAsDecoded(bytes);
    // The edge falls at the input's middle, on an odd or an even byte as its size goes.
    RequireLinesAsDecoded(std::string(kReaderBuffer - size / 2, 'x') + bytes);
    return 0;
}
