/*
 * Reads a UTF-16 LE list file in reads of up to 64 KiB and passes each line to a callback through
 * LineSplitter. LineSplitter keeps the unfinished line, and whether the last character was a CR,
 * from one Add call to the next. ReadListFile keeps an odd trailing byte at the front of its
 * buffer for the next read, and it checks for the byte-order mark once two bytes have arrived.
 * Finish must follow the last Add so that a last line with no break after it is delivered.
 */
#include "lists/list_file_reader.h"

#include "platform/files.h"

#include <bit>
#include <cstring>
#include <memory>
#include <utility>

namespace lists {

void LineSplitter::Add(std::u16string_view text)
{
    for (const char16_t c : text) {
        // A CR at the end of one chunk and an LF at the start of the next still make one CRLF
        // break, because afterCr_ is kept between calls. Any other character clears it.
        if (std::exchange(afterCr_, false) && c == u'\n') {
            continue;
        }
        // Only an LF directly after a CR is skipped, so "a\r\rb" gives "a", "", "b".
        if (c == u'\r' || c == u'\n') {
            onLine_(pending_);
            pending_.clear();
            afterCr_ = c == u'\r';
        } else {
            pending_.push_back(c);
        }
    }
}

void LineSplitter::Finish()
{
    // An empty pending line is dropped, so "a\r\n" gives only "a".
    if (!pending_.empty()) {
        onLine_(pending_);
        pending_.clear();
    }
}

bool ReadListFile(std::u16string_view path, const std::function<void(std::u16string_view)>& onLine)
{
    static_assert(std::endian::native == std::endian::little, "list files are UTF-16LE");
    struct Closer {
        void operator()(void* handle) const { CloseHandle(handle); }
    };
    const std::u16string windowsPath(path);
    const HANDLE opened =
        CreateFileW(windowsPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        return false;
    }
    const std::unique_ptr<void, Closer> file(opened);
    LineSplitter lines(onLine);
    char buffer[65536];
    std::size_t held = 0;  // bytes of the buffer not yet split: an odd byte, or a mark not yet whole
    bool start = true;
    std::u16string text;
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.get(), buffer + held, static_cast<DWORD>(sizeof buffer - held), &read, nullptr)) {
            return false;
        }
        if (read == 0) {
            break;
        }
        held += read;
        std::size_t from = 0;
        // The check waits until two bytes are held, so a mark split across two reads is still
        // found. A one-byte file never gets past it and gives no lines.
        if (start && held >= 2) {
            start = false;
            from =
                static_cast<unsigned char>(buffer[0]) == 0xFF && static_cast<unsigned char>(buffer[1]) == 0xFE ? 2 : 0;
        }
        if (start) {
            continue;
        }
        // With an odd byte count the last byte stays behind. For example, held 7 with from 2 gives
        // 2 units and uses 6 bytes, and 1 byte is moved to the front.
        text.resize((held - from) / 2);
        std::memcpy(text.data(), buffer + from, text.size() * 2);
        lines.Add(text);
        const std::size_t used = from + text.size() * 2;
        std::memmove(buffer, buffer + used, held - used);
        held -= used;
    }
    lines.Finish();
    return true;
}

}  // namespace lists
