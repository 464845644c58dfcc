#pragma once
// Reads a list file line by line, split as TStringList splits it (UTF-16 LE with or without a
// byte-order mark; CRLF, LF or CR; a final line break adds no empty line), through a small buffer,
// so that a long list is never held whole as bytes, text and lines at once.

#include <functional>
#include <string>
#include <string_view>

namespace lists {

// Splits text fed in chunks into lines.
class LineSplitter {
public:
    explicit LineSplitter(std::function<void(std::u16string_view)> onLine) : onLine_(std::move(onLine)) { }
    void Add(std::u16string_view text);
    // Gives the last line when it has no line break after it.
    void Finish();

private:
    std::function<void(std::u16string_view)> onLine_;
    std::u16string pending_;
    bool afterCr_ = false;
};

// Calls onLine for every line of the list file at a Windows path; false (with the Windows last
// error set) when the file cannot be read, possibly after some lines.
[[nodiscard]] bool ReadListFile(std::u16string_view path, const std::function<void(std::u16string_view)>& onLine);

}  // namespace lists
