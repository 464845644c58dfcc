// A call that would write, make, grant, change attributes or remove on a USB backup drive where no
// hold of the drive covers the path is refused, and the drive stays as it was. The same call gets
// through under a hold, and on a drive that is no USB disk; reading needs no hold.

#include "platform/drive_root.h"
#include "platform/files.h"
#include "platform/ownership.h"
#include "platform/security.h"
#include "platform/shell.h"
#include "tests/platform/machine_fixture.h"
#include "tests/support/file_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

using UnheldDriveChange = MachineFixture;

// On joins a drive letter and the rest of a path: On(u'E', u"dir\\new.txt") gives
// "E:\dir\new.txt", and an empty rest gives "E:\", the drive's root, which is how the hold below
// is taken on the whole drive.
std::u16string On(char16_t letter, std::u16string_view path)
{
    return std::u16string(1, letter) + u":\\" + std::u16string(path);
}

// The handle from CreateFileW becomes the BOOL that every other case returns, and it is closed at
// once so no open file stays behind when the next case wipes the folder.
BOOL Created(HANDLE file)
{
    if (file == INVALID_HANDLE_VALUE) {
        return FALSE;
    }
    CloseHandle(file);
    return TRUE;
}

// E is set up as a fixed disk on the USB bus and F as a fixed disk with no bus given; their host
// folders must exist before StartMachine, and C: gets the source file that the copy case reads.
TEST_F(UnheldDriveChange, EveryChangeOnAUsbDriveNeedsAHold)
{
    for (const char* drive : {"e", "f"}) {
        fs::create_directories(fs::path(folder_) / drive);
    }
    testsupport::WriteText(fs::path(folder_) / "c/source.txt", "source");
    ASSERT_TRUE(testsupport::StartMachine(
        folder_, testsupport::MachineProfile().Drive('E', "type = fixed\nbus = usb\n").Drive('F', "type = fixed\n")));
    struct Case {
        const char* name;
        // The letter is passed in, so the same calls run on E and on F.
        std::function<BOOL(char16_t)> change;
    };
    const Case cases[] = {
        {"create a file",
         [](char16_t d) {
             return Created(
                 CreateFileW(On(d, u"dir\\new.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
         }},
        {"open a file to write",
         [](char16_t d) {
             return Created(CreateFileW(On(d, u"dir\\file.txt").c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                        0, nullptr));
         }},
        {"make a folder", [](char16_t d) { return CreateDirectoryW(On(d, u"dir\\made").c_str(), nullptr); }},
        {"make a folder like another",
         [](char16_t d) { return CreateDirectoryExW(On(d, u"dir\\empty").c_str(), On(d, u"made").c_str(), nullptr); }},
        {"make an own folder", [](char16_t d) { return MakeOwnFolder(On(d, u"dir\\own").c_str()); }},
        {"remove a folder", [](char16_t d) { return RemoveDirectoryW(On(d, u"dir\\empty").c_str()); }},
        {"delete a file", [](char16_t d) { return DeleteFileW(On(d, u"dir\\file.txt").c_str()); }},
        {"rename a file",
         [](char16_t d) { return MoveFileExW(On(d, u"dir\\file.txt").c_str(), On(d, u"moved.txt").c_str(), 0); }},
        {"set attributes",
         [](char16_t d) { return SetFileAttributesW(On(d, u"dir\\file.txt").c_str(), FILE_ATTRIBUTE_HIDDEN); }},
        {"grant", [](char16_t d) { return GrantAccessToGroup(On(d, u"dir\\file.txt").c_str(), "root", GENERIC_ALL); }},
        {"copy onto", [](char16_t d) { return CopyFileW(u"C:\\source.txt", On(d, u"dir\\copy.txt").c_str(), TRUE); }},
        {"link a file",
         [](char16_t d) {
             return CreateHardLinkW(On(d, u"dir\\twin.txt").c_str(), On(d, u"dir\\file.txt").c_str(), nullptr);
         }},
        {"save a shortcut",
         [](char16_t d) { return platform::SaveShellLink(On(d, u"dir\\new.lnk").c_str(), {u"C:\\source.txt"}); }},
    };
    struct Where {
        const char* name;
        char16_t drive;
        bool held;
        // refused: the call must fail with ERROR_ACCESS_DENIED and leave the tree as it was;
        // otherwise it must succeed and change the tree.
        bool refused;
    };
    const Where places[] = {
        {"a USB drive, not held", u'E', false, true},
        {"a USB drive, held", u'E', true, false},
        {"a drive that is no USB disk", u'F', false, false},
    };
    for (const Where& where : places) {
        const fs::path host = fs::path(folder_) / (where.drive == u'E' ? "e" : "f");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + where.name);
            // Each case starts from one tree, dir holding file.txt and an empty folder, with no
            // "made" or "moved.txt" at the root, because the folder-like case makes "made" and the
            // rename case moves the file there.
            fs::remove_all(host / "dir");
            fs::remove_all(host / "made");
            fs::remove(host / "moved.txt");
            testsupport::WriteTree(host / "dir", {{"file.txt", "drive"}});
            fs::create_directory(host / "dir/empty");
            // Taken before the hold, so the comparison covers whatever the call alone changed.
            const auto before = testsupport::SnapshotTree(host);
            // The hold lives for one case only and is dropped at the end of the loop body, so the
            // cases on F run with no hold.
            std::unique_ptr<platform::HeldDriveRoot> hold;
            if (where.held) {
                hold = std::make_unique<platform::HeldDriveRoot>(On(where.drive, u""));
                ASSERT_TRUE(hold->holds());
            }

            const BOOL done = c.change(where.drive);

            if (where.refused) {
                EXPECT_FALSE(done);
                // Read straight after the call, before the snapshot's own file calls can change
                // the last error.
                EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
                EXPECT_EQ(testsupport::SnapshotTree(host), before);
            } else {
                EXPECT_TRUE(done) << GetLastError();
                // A call that reports success must also have changed the tree, so one that returns
                // TRUE and does nothing fails here.
                EXPECT_NE(testsupport::SnapshotTree(host), before);
            }
        }
    }

    // Reading the drive, as its trees and lists do, takes no hold.
    WIN32_FIND_DATAW found;
    // No hold is left by now; E's tree is as the last held case left it, with dir\file.txt still
    // in place.
    const HANDLE find = FindFirstFileW(u"E:\\dir\\*", &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    FindClose(find);
    EXPECT_NE(GetFileAttributesW(u"E:\\dir\\file.txt"), INVALID_FILE_ATTRIBUTES);
    // An open with GENERIC_READ and OPEN_EXISTING counts as reading and must get through without a
    // hold.
    EXPECT_TRUE(
        Created(CreateFileW(u"E:\\dir\\file.txt", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)));
}

}  // namespace
