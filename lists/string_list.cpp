/*
 * Holds an ordered vector of UTF-16 lines. Each operation that changes the lines calls Changed,
 * which runs OnChange when it is set. Text and Encode build the file form: a byte-order mark and
 * CRLF after every line. SetText, Decode and LoadFromFile split text through LineSplitter, so they
 * follow the same rules as the file reader. Loads build a new vector and put it in place only on
 * success, and SaveToFile sends the lines through ListFileWriter.
 */
#include "lists/string_list.h"

#include "lists/list_file_reader.h"
#include "lists/list_file_writer.h"
#include "platform/files.h"

#include <bit>
#include <cstring>
#include <memory>

namespace lists {
namespace {

const std::u16string& EmptyLine()
{
    // A function-local static gives Strings a reference that stays valid after the call, which it
    // returns for indexes out of range.
    static const std::u16string empty;
    return empty;
}

}  // namespace

const std::u16string& TStringList::Strings(int index) const
{
    return index >= 0 && index < Count() ? lines_[index] : EmptyLine();
}

void TStringList::SetStrings(int index, std::u16string text)
{
    // Setting a line to an equal string raises no change notification.
    if (index >= 0 && index < Count() && lines_[index] != text) {
        lines_[index] = std::move(text);
        Changed();
    }
}

int TStringList::Add(std::u16string text)
{
    lines_.push_back(std::move(text));
    Changed();
    return Count() - 1;
}

void TStringList::Insert(int index, std::u16string text)
{
    // An index equal to Count() appends, and a negative or larger index is ignored with no
    // notification.
    if (index < 0 || index > Count()) {
        return;
    }
    lines_.insert(lines_.begin() + index, std::move(text));
    Changed();
}

void TStringList::Delete(int index)
{
    if (index >= 0 && index < Count()) {
        lines_.erase(lines_.begin() + index);
        Changed();
    }
}

void TStringList::Clear()
{
    // Clearing a list that is already empty raises no notification.
    if (!lines_.empty()) {
        lines_.clear();
        Changed();
    }
}

int TStringList::IndexOf(std::u16string_view text) const
{
    for (int i = 0; i < Count(); ++i) {
        if (lines_[i] == text) {
            return i;
        }
    }
    return -1;
}

void TStringList::Assign(const TStringList& other)
{
    // Only the lines are copied, not OnChange, and the notification fires even when the lines were
    // already equal.
    lines_ = other.lines_;
    Changed();
}

std::u16string TStringList::Text() const
{
    std::u16string text;
    for (const auto& line : lines_) {
        text += line;
        text += u"\r\n";
    }
    return text;
}

void TStringList::SetText(std::u16string_view text)
{
    std::vector<std::u16string> lines;
    LineSplitter splitter([&lines](std::u16string_view line) { lines.emplace_back(line); });
    splitter.Add(text);
    splitter.Finish();
    lines_ = std::move(lines);
    Changed();
}

std::string TStringList::Encode() const
{
    static_assert(std::endian::native == std::endian::little, "list files are UTF-16LE");
    const std::u16string text = Text();
    // The buffer gets two bytes for the FF FE mark and two per UTF-16 unit, so a single line "ab"
    // becomes 4 units and 10 bytes.
    std::string bytes(2 + text.size() * 2, '\0');
    bytes[0] = '\xFF';
    bytes[1] = '\xFE';
    std::memcpy(bytes.data() + 2, text.data(), text.size() * 2);
    return bytes;
}

void TStringList::Decode(std::string_view bytes)
{
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        bytes.remove_prefix(2);
    }
    // An odd trailing byte is dropped, and bytes without the mark are still read as UTF-16 LE.
    std::u16string text(bytes.size() / 2, u'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * 2);
    SetText(text);
}

bool TStringList::LoadFromFile(std::u16string_view path)
{
    std::vector<std::u16string> lines;
    // Lines are collected in a local vector, so a read that fails after some lines leaves lines_
    // and OnChange untouched.
    if (!ReadListFile(path, [&lines](std::u16string_view line) { lines.emplace_back(line); })) {
        return false;
    }
    lines_ = std::move(lines);
    Changed();
    return true;
}

bool TStringList::SaveToFile(std::u16string_view path, ListSync sync) const
{
    ListFileWriter writer(path, sync);
    if (!writer.Opened()) {
        return false;
    }
    for (const auto& line : lines_) {
        writer.Add(line);
    }
    return writer.Finish();
}

void TStringList::Changed()
{
    if (OnChange) {
        OnChange();
    }
}

}  // namespace lists
