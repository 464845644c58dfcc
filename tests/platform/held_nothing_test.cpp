// A hold of a drive taken when what stands at the drive's place is not the drive that the drive
// table took: it holds nothing, and while it lives no path of the drive is reached by path, though
// the very names asked for stand there. Each call fails as on an absent drive and the place stays as
// it was; the drive put back while the hold lives changes nothing. Once the hold is gone, the paths
// are reached again as on any drive without a hold.

#include "platform/drive_root.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "tests/platform/machine_fixture.h"
#include "tests/support/drive_pull.h"
#include "tests/support/file_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::DrivePull;
using testsupport::Pull;

class HeldNothing : public MachineFixture {
protected:
    void SetUp() override
    {
        MachineFixture::SetUp();
        testsupport::WriteTree(Host("e"), kDrive);
        ASSERT_TRUE(testsupport::StartMachine(folder_, testsupport::MachineProfile().Drive('E', "type = removable\n")));
    }

    fs::path Host(const std::string& relative) const { return fs::path(folder_) / relative; }

    const testsupport::FileTree kDrive = {{"dir/file.txt", "drive"}};
};

BOOL Created(HANDLE file)
{
    if (file == INVALID_HANDLE_VALUE) {
        return FALSE;
    }
    CloseHandle(file);
    return TRUE;
}

// The calls on a folder of the drive ("E:\dir"): true when one got through to what stands there.
struct Call {
    const char* name;
    std::function<bool(const std::u16string&)> reaches;
};

const Call kCalls[] = {
    {"attributes",
     [](const std::u16string& dir) {
         return GetFileAttributesW((dir + u"\\file.txt").c_str()) != INVALID_FILE_ATTRIBUTES;
     }},
    {"create a file",
     [](const std::u16string& dir) {
         return Created(CreateFileW((dir + u"\\new.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr)) !=
                FALSE;
     }},
    {"make a folder",
     [](const std::u16string& dir) { return CreateDirectoryW((dir + u"\\made").c_str(), nullptr) != FALSE; }},
    {"set attributes",
     [](const std::u16string& dir) {
         return SetFileAttributesW((dir + u"\\file.txt").c_str(), FILE_ATTRIBUTE_HIDDEN) != FALSE;
     }},
    {"delete a file", [](const std::u16string& dir) { return DeleteFileW((dir + u"\\file.txt").c_str()) != FALSE; }},
};

// Every call on the folder fails as on an absent drive.
void ExpectRefused(const std::u16string& dir)
{
    for (const Call& call : kCalls) {
        EXPECT_FALSE(call.reaches(dir)) << call.name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND)) << call.name;
    }
}

TEST_F(HeldNothing, AHoldOfNothingRefusesEveryPathOfItsDrive)
{
    const std::optional<platform::Drive> drive = platform::FindDrive(u'E');
    ASSERT_TRUE(drive);
    // How the drive's place came to hold something else than the drive the table took; what stands
    // there then is given the drive's names. take() is false where it cannot be done here (mounting
    // needs root); what() is all that stands in the drive's place.
    using Snapshot = std::map<std::string, std::string>;
    struct Case {
        std::string name;
        std::function<bool()> take;
        std::function<Snapshot()> what;
        std::function<void()> putBack;
    };
    std::vector<Case> cases = {
        {"no folder there when the table took it",
         [&] {
             fs::rename(Host("e"), Host("e-away"));
             platform::Drive deviceless = *drive;
             deviceless.root = {};
             platform::MountDrive(deviceless);
             testsupport::WriteTree(Host("e"), kDrive);
             return platform::FindDrive(u'E')->root.device == 0;
         },
         [&] { return testsupport::SnapshotTree(Host("e")); },
         [&] {
             fs::remove_all(Host("e"));
             fs::rename(Host("e-away"), Host("e"));
             platform::MountDrive(*drive);
         }},
    };
    std::optional<DrivePull> pull;
    for (const Pull how : {Pull::Unplugged, Pull::EmptyMountPoint, Pull::LinkInPlace, Pull::MountedOver}) {
        const auto take = [&, how] {
            pull.emplace(folder_, how);
            const bool taken = pull->Take();
            if (taken && how != Pull::Unplugged) {
                testsupport::WriteTree(pull->Place(), kDrive);
            }
            return taken;
        };
        cases.push_back({testsupport::PullName(how), take, [&] { return pull->SnapshotOfItsPlace(); },
                         [&] { pull->PutBack(*drive); }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.take()) {
            c.putBack();
            GTEST_SKIP() << "a file system cannot be mounted here (not root)";
        }
        auto hold = std::make_unique<platform::HeldDriveRoot>(u"E:\\");
        EXPECT_FALSE(hold->holds());
        const Snapshot before = c.what();

        ExpectRefused(u"E:\\dir");
        EXPECT_EQ(c.what(), before) << "what stands there is untouched";
        EXPECT_FALSE(platform::HeldDriveRoot(u"E:\\").holds()) << "nor does a second hold while it lives";

        c.putBack();
        ExpectRefused(u"E:\\dir");
        EXPECT_TRUE(testsupport::HoldsTree(Host("e"), kDrive)) << "the drive back in place, untouched";

        hold.reset();
        EXPECT_TRUE(kCalls[0].reaches(u"E:\\dir")) << "reached once the hold is gone";
    }
}

}  // namespace
