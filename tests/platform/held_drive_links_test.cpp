// A folder of a held drive swapped for a link to a folder of the user outside the drive after the
// job had opened it, as can happen between a look-up and the call that follows it. The outside
// folder holds the very names asked for, so that a call that followed the link would find them.

#include "platform/drive_root.h"
#include "platform/files.h"
#include "platform/ownership.h"
#include "platform/shell.h"
#include "tests/platform/machine_fixture.h"
#include "tests/support/file_tree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

using HeldDriveLink = MachineFixture;

bool Found(LPCWSTR pattern)
{
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileW(pattern, &data);
    if (find == INVALID_HANDLE_VALUE) {
        return false;
    }
    FindClose(find);
    return true;
}

// Each call gets through to the folder while it stands; once the link stands in its place none
// gives back what only the folder the link leads to could give, and none writes, makes or chmods
// anything there.
TEST_F(HeldDriveLink, NoCallReachesTheFolderALinkSwappedInLeadsTo)
{
    StartMachine();
    const fs::path drive = fs::path(folder_) / "c";
    const fs::path outside = fs::path(folder_) / "outside";
    testsupport::WriteTree(drive / "dir", {{"file.txt", "drive"}, {"copy.txt", "drive"}, {"model/kept.txt", "drive"}});
    testsupport::WriteText(drive / "source.txt", "source");
    ASSERT_TRUE(platform::SaveShellLink(u"C:\\dir\\saved.lnk", {u"C:\\source.txt"}));
    ::chmod((drive / "dir/model").c_str(), 0755);
    fs::copy(drive / "dir", outside, fs::copy_options::recursive);
    const platform::HeldDriveRoot hold(u"C:\\");
    ASSERT_TRUE(hold.holds());

    platform::ShellLink loaded;
    ULARGE_INTEGER available{};
    ULARGE_INTEGER total{};
    ULARGE_INTEGER totalFree{};
    // reaches: true when the call got through to the folder it names (found or read what is there,
    // its disk's space, a copy refused for the file there, or wrote, made or chmodded there).
    struct Case {
        const char* name;
        std::function<bool()> reaches;
    };
    const Case cases[] = {
        {"attributes", [] { return GetFileAttributesW(u"C:\\dir\\file.txt") != INVALID_FILE_ATTRIBUTES; }},
        {"find", [] { return Found(u"C:\\dir\\file.txt"); }},
        {"free space", [&] { return GetDiskFreeSpaceExW(u"C:\\dir\\", &available, &total, &totalFree) != FALSE; }},
        {"save shortcut", [] { return platform::SaveShellLink(u"C:\\dir\\new.lnk", {u"C:\\source.txt"}) != FALSE; }},
        {"load shortcut", [&] { return platform::LoadShellLink(u"C:\\dir\\saved.lnk", loaded) != FALSE; }},
        {"set attributes",
         [] {
             return SetFileAttributesW(u"C:\\dir\\file.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN) != FALSE;
         }},
        {"copy onto",
         [] {
             return CopyFileExW(u"C:\\source.txt", u"C:\\dir\\copy.txt", nullptr, nullptr, nullptr,
                                COPY_FILE_FAIL_IF_EXISTS) != FALSE ||
                    GetLastError() == ERROR_FILE_EXISTS;
         }},
        {"own item", [] { return OwnerOfItem(u"C:\\dir\\file.txt") == ItemOwner::User; }},
        {"own folder", [] { return MakeOwnFolder(u"C:\\dir\\model") != FALSE; }},
        {"folder like", [] { return CreateDirectoryExW(u"C:\\dir\\model", u"C:\\made", nullptr) != FALSE; }},
        {"open",
         [] {
             const HINSTANCE result = ShellExecuteW(nullptr, u"open", u"C:\\dir\\file.txt", nullptr, nullptr, 1);
             return reinterpret_cast<std::intptr_t>(result) > 32;
         }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.reaches()) << c.name << ", while the folder stands";
    }
    fs::remove(drive / "made");

    // The job has the folder open when it is taken away and the link put in its place.
    fs::remove_all(drive / "dir");
    fs::create_directory_symlink(outside, drive / "dir");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = testsupport::SnapshotTree(outside);
        EXPECT_FALSE(c.reaches());
        EXPECT_EQ(testsupport::SnapshotTree(outside), before);
    }
    EXPECT_FALSE(fs::exists(drive / "made"));
}

// A hold of a folder chosen for a restore, by its own path or through a link the user chose, is
// still held while that folder stands at the path, and lost once another stands there; once lost,
// the path reaches nothing, though the folder now there holds the same names.
TEST_F(HeldDriveLink, AFolderHoldIsStillHeldWhileItsFolderStands)
{
    StartMachine();
    const fs::path drive = fs::path(folder_) / "c";
    const testsupport::FileTree file = {{"file.txt", "chosen"}};
    struct Case {
        const char* name;
        std::u16string held;
        std::function<void()> change;
        bool stillHeld;
    };
    const Case cases[] = {
        {"untouched", u"C:\\chosen", [] {}, true},
        {"a file added", u"C:\\chosen", [&] { testsupport::WriteText(drive / "chosen/new.txt", "new"); }, true},
        {"moved away and made again", u"C:\\chosen",
         [&] {
             fs::rename(drive / "chosen", drive / "moved");
             testsupport::WriteTree(drive / "chosen", file);
         },
         false},
        {"through the link, untouched", u"C:\\link", [] {}, true},
        {"the link made to lead elsewhere", u"C:\\link",
         [&] {
             fs::remove(drive / "link");
             fs::create_directory_symlink(drive / "elsewhere", drive / "link");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"chosen", "moved", "elsewhere", "link"}) {
            fs::remove_all(drive / name);
        }
        testsupport::WriteTree(drive / "chosen", file);
        testsupport::WriteTree(drive / "elsewhere", file);
        fs::create_directory_symlink(drive / "chosen", drive / "link");
        const std::unique_ptr<platform::HeldDriveRoot> hold = platform::HeldDriveRoot::Folder(c.held);
        ASSERT_TRUE(hold->holds());
        c.change();
        EXPECT_EQ(hold->StillHeld(), c.stillHeld);
        EXPECT_EQ(GetFileAttributesW((c.held + u"\\file.txt").c_str()) != INVALID_FILE_ATTRIBUTES, c.stillHeld);
    }
}

// A hold once lost stays lost: with its folder back at its place, it is still no hold and no path
// reaches the folder through it, so that whatever failed on it is found gone at the next look.
TEST_F(HeldDriveLink, AHoldLostStaysLostWithItsFolderBack)
{
    StartMachine();
    const fs::path drive = fs::path(folder_) / "c";
    testsupport::WriteTree(drive / "chosen", {{"file.txt", "chosen"}});
    const std::unique_ptr<platform::HeldDriveRoot> hold = platform::HeldDriveRoot::Folder(u"C:\\chosen");
    ASSERT_TRUE(hold->holds());
    fs::rename(drive / "chosen", drive / "moved");
    EXPECT_FALSE(hold->StillHeld());
    fs::rename(drive / "moved", drive / "chosen");
    EXPECT_FALSE(hold->StillHeld());
    EXPECT_EQ(GetFileAttributesW(u"C:\\chosen\\file.txt"), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
