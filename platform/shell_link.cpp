/*
 * Saves and loads a shell link as a host text file, choosing the format from the file name. A path
 * ending in ".desktop" gets a desktop entry from DesktopEntryText and is read back with
 * ParseDesktopEntry. Any other path gets the header line followed by "key = value" lines.
 * SaveShellLink builds the whole text before it creates or truncates the file, then writes it in
 * one call. LoadShellLink reads the whole file and reports ERROR_INVALID_DATA when the text does
 * not parse.
 */
#include "platform/desktop_entry.h"
#include "platform/drive_changes.h"
#include "platform/drives.h"
#include "platform/errors.h"
#include "platform/host_case.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "platform/unique_fd.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::string_view linkHeader = "[HarbexShellLink]";

// Line breaks cannot stand in a value; they are dropped as the shell itself refuses them.
std::string Field(std::string_view key, std::u16string_view value)
{
    std::string text = ToUtf8(value);
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    // An empty value gives "key = \n", which ParseLink still splits at " = " into an empty value.
    return std::string(key) + " = " + text + "\n";
}

std::string LinkText(const ShellLink& link)
{
    // The fields always come out in this order, with iconindex last as signed decimal, but
    // ParseLink accepts them in any order.
    return std::string(linkHeader) + "\n" + Field("target", link.target) + Field("arguments", link.arguments) +
           Field("workingfolder", link.workingFolder) + Field("icon", link.iconPath) +
           "iconindex = " + std::to_string(link.iconIndex) + "\n";
}

bool ParseLink(const std::string& text, ShellLink& link)
{
    // Resetting first means a key absent from the text keeps its default. On failure, only the
    // fields parsed so far hold values.
    link = ShellLink{};
    std::size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        // A last line without '\n' runs to the end of the text. A trailing '\n' ends the loop with
        // no empty line, because start then equals the size.
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string_view line = std::string_view(text).substr(start, end - start);
        start = end + 1;
        if (first) {
            // The first line must match the header exactly, so CRLF text fails here: the '\r'
            // stays in the line.
            if (line != linkHeader) {
                return false;
            }
            first = false;
            continue;
        }
        // A blank line or any line without " = " rejects the whole text. Only the first " = "
        // splits, so a value may itself contain " = ".
        const auto equals = line.find(" = ");
        if (equals == std::string_view::npos) {
            return false;
        }
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 3);
        // Unknown keys are skipped, and a repeated key keeps its last value.
        if (key == "target") {
            link.target = FromUtf8(value);
        } else if (key == "arguments") {
            link.arguments = FromUtf8(value);
        } else if (key == "workingfolder") {
            link.workingFolder = FromUtf8(value);
        } else if (key == "icon") {
            link.iconPath = FromUtf8(value);
        } else if (key == "iconindex") {
            // Non-numeric text leaves iconIndex at 0 from the reset. "3x" stores 3 and ignores the
            // rest.
            std::from_chars(value.data(), value.data() + value.size(), link.iconIndex);
        }
    }
    // Empty text fails; a header alone gives a link with every field at its default.
    return !first;
}

constexpr std::string_view entrySuffix = ".desktop";

bool IsDesktopEntry(const std::string& hostPath)
{
    // A path of exactly ".desktop" counts as a plain link, but "/x/.desktop" is a desktop entry
    // with an empty name.
    return hostPath.size() > entrySuffix.size() && hostPath.ends_with(entrySuffix);
}

// The text to store at hostPath: a desktop entry, which needs the target's host path, or our own.
bool TextForPath(const std::string& hostPath, const ShellLink& link, std::string& text)
{
    if (!IsDesktopEntry(hostPath)) {
        text = LinkText(link);
        return true;
    }
    // A target that does not convert to a host path fails the save before any file is touched.
    HostPath target = ToHostPath(link.target);
    if (!target.ok()) {
        return Fail(target.error) != FALSE;
    }
    MatchCase(target);
    // When there is no '/', npos + 1 wraps to 0. For "/home/u/autostart/App.desktop" the name is
    // "App" once the 8-character suffix is cut.
    const std::size_t slash = hostPath.rfind('/') + 1;
    const std::string name = hostPath.substr(slash, hostPath.size() - slash - entrySuffix.size());
    text = DesktopEntryText(link, name, target.path);
    return true;
}

}  // namespace

BOOL SaveShellLink(LPCWSTR linkPath, const ShellLink& link)
{
    if (linkPath == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    HostPath host = ToHostPathToChange(linkPath);
    if (!host.ok()) {
        return Fail(host.error);
    }
    std::string text;
    // Building the text first lets a bad target return before the file is created or truncated.
    if (!TextForPath(host.path, link, text)) {
        return FALSE;
    }
    if (IsDesktopEntry(host.path)) {
        // The desktop's autostart folder exists on Windows as a matter of course; here it may not yet.
        std::error_code ec;
        // The error is ignored: if the folder is still missing, the open below fails and reports
        // it.
        std::filesystem::create_directories(std::filesystem::path(host.path).parent_path(), ec);
    }
    const UniqueFd file(WithCaseFallback(host, [&host](int dirFd, const char* name) {
        // O_TRUNC discards old content. A new file gets mode 0644, less the umask.
        return openat(dirFd, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | host.noFollow(), 0644);
    }));
    if (file.get() < 0) {
        return FailWithErrno(errno, host.path);
    }
    // A single write must take the whole text. A short count fails the call and leaves only the
    // written part in the file.
    if (write(file.get(), text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        return FailWithErrno(errno, host.path);
    }
    return TRUE;
}

BOOL LoadShellLink(LPCWSTR linkPath, ShellLink& link)
{
    if (linkPath == nullptr) {
        return Fail(ERROR_INVALID_PARAMETER);
    }
    HostPath host = ToHostPath(linkPath);
    if (!host.ok()) {
        return Fail(host.error);
    }
    const UniqueFd file(WithCaseFallback(host, [&host](int dirFd, const char* name) {
        return openat(dirFd, name, O_RDONLY | O_CLOEXEC | host.noFollow());
    }));
    if (file.get() < 0) {
        return FailWithErrno(errno, host.path);
    }
    std::string text;
    char buffer[4096];
    // Reads to end of file in 4096-byte chunks. A negative count fails the load and drops what was
    // read.
    for (ssize_t n; (n = read(file.get(), buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            return FailWithErrno(errno, host.path);
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    // Uses the same suffix test as saving, so a file is read in the format it was written in.
    const bool parsed = IsDesktopEntry(host.path) ? ParseDesktopEntry(text, link) : ParseLink(text, link);
    return parsed ? TRUE : Fail(ERROR_INVALID_DATA);
}

}  // namespace platform
