/*
 * Helpers that write, read and compare files and trees under a host folder. ReadTree and HoldsTree
 * work on regular files' contents only. SnapshotTree records, with lstat, every entry's mode,
 * access ACL, extended attributes and file bytes. WaitPastChangeTime spins until the realtime
 * clock passes a file's change time.
 */
#include "tests/support/file_tree.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>

namespace testsupport {

void WriteText(const std::filesystem::path& file, std::string_view content)
{
    std::filesystem::create_directories(file.parent_path());
    // Truncates an existing file; binary mode keeps the bytes as given.
    std::ofstream(file, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WaitPastChangeTime(const std::filesystem::path& file)
{
    struct stat info { };
    // ASSERT_EQ returns from this void function on failure, so no waiting is done then.
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    timespec now{};
    // Strictly later: with ctime 10.500000000 s, a reading of exactly 10.500000000 s keeps
    // looping.
    do {
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    } while (now.tv_sec < info.st_ctim.tv_sec ||
             (now.tv_sec == info.st_ctim.tv_sec && now.tv_nsec <= info.st_ctim.tv_nsec));
}

void WriteFinishedRunLists(const std::filesystem::path& runFolder)
{
    for (const char* list : {"OriSize.ini", "FileList_Repeat.ini", "Record.ini"}) {
        if (!std::filesystem::exists(runFolder / list)) {
            // An existing list is left as it is.
            WriteText(runFolder / list, "\xFF\xFE");
        }
    }
}

void WriteTree(const std::filesystem::path& folder, const FileTree& files)
{
    for (const auto& [path, content] : files) {
        WriteText(folder / path, content);
    }
}

FileTree ReadTree(const std::filesystem::path& folder)
{
    FileTree files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // is_regular_file follows links, so the is_symlink check keeps links to files out; folder
        // links are not descended by default.
        if (entry.is_regular_file() && !entry.is_symlink()) {
            files[std::filesystem::relative(entry.path(), folder).string()] = ReadText(entry.path());
        }
    }
    return files;
}

::testing::AssertionResult HoldsTree(const std::filesystem::path& folder, const FileTree& expected)
{
    const FileTree found = ReadTree(folder);
    std::string faults;
    for (const auto& [path, content] : expected) {
        const auto it = found.find(path);
        if (it == found.end()) {
            faults += "\n  missing " + path;
        } else if (it->second != content) {
            faults += "\n  " + path + " holds \"" + it->second + "\", not \"" + content + "\"";
        }
    }
    // Extra files are reported after the missing and differing ones.
    for (const auto& [path, content] : found) {
        if (!expected.contains(path)) {
            faults += "\n  extra " + path;
        }
    }
    if (faults.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << folder.string() << faults;
}

std::map<std::string, std::string> SnapshotTree(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> entries;
    const auto record = [&entries, &folder](const std::filesystem::path& path) {
        struct stat info { };
        ::lstat(path.c_str(), &info);
        std::string text = std::to_string(info.st_mode);
        // Links are skipped because acl_get_file would read the target's list.
        if (!S_ISLNK(info.st_mode)) {
            // A null result, as on a file system without ACL support, leaves no " acl" part.
            if (acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS)) {
                char* aclText = acl_to_text(acl, nullptr);
                text += std::string(" acl ") + aclText;
                acl_free(aclText);
                acl_free(acl);
            }
        }
        char names[1024];
        // A negative length, for an error or a list longer than 1024 bytes, records no attributes.
        const ssize_t length = ::llistxattr(path.c_str(), names, sizeof names);
        // Names are NUL-terminated one after another, so each step skips a name and its
        // terminator.
        for (ssize_t at = 0; at < length; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
            char value[256];
            const ssize_t valueLength = ::lgetxattr(path.c_str(), names + at, value, sizeof value);
            // A failed read is clamped to length 0, recording the name with an empty value.
            text += std::string(" ") + (names + at) + "=" + std::string(value, std::max<ssize_t>(valueLength, 0));
        }
        if (S_ISREG(info.st_mode)) {
            text += " " + ReadText(path);
        }
        // relative() of the folder itself gives ".".
        entries[std::filesystem::relative(path, folder).string()] = text;
    };
    // The iterator yields only entries below the folder, so the folder is recorded separately.
    record(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        record(entry.path());
    }
    return entries;
}

}  // namespace testsupport
