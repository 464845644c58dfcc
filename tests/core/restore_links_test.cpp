// A restore to the original place, or to a chosen folder, goes through the PC's folders as the
// kernel lets a user follow links: a link of the user or of root leads where it was made to lead (a
// Documents folder on another disk), another account's link is never followed. The user keeps a
// shared folder that others may write; one of them swaps a folder in it for a link to the user's
// private folder.

#include "backup/engine/Restore.h"
#include "lists/string_list.h"
#include "platform/text.h"
#include "tests/core/recording_job.h"
#include "tests/core/restore_fixture.h"
#include "tests/support/bind_mount.h"
#include "tests/support/file_tree.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using enginetest::RecordingJob;
using enginetest::RunDrive;
using enginetest::Text;

const std::u16string kStamp = u"20240101_100000";
// An account that is neither the user nor root.
constexpr uid_t kOtherAccount = 4242;
// The shared folder's files in the run; the private folder holds files of two of these names, and
// no folder "new".
const std::vector<std::string> kSharedFiles = {"a.txt", "b.txt", "new/d.txt", "sub/c.txt"};

// The file's path below D: as the run names it, from its path below the shared folder.
std::u16string WindowsName(const std::string& file)
{
    std::u16string name = u"\\Share\\Data\\" + platform::FromUtf8(file);
    std::replace(name.begin(), name.end(), u'/', u'\\');
    return name;
}

// The user, while one lives: a test run as root hands the files to nobody and acts as nobody;
// otherwise the user is the account the test runs as.
class ActingAs {
public:
    explicit ActingAs(const std::optional<passwd>& user) : switched_(user && user->pw_uid != ::geteuid())
    {
        if (switched_) {
            EXPECT_EQ(::setegid(user->pw_gid), 0);
            EXPECT_EQ(::seteuid(user->pw_uid), 0);
        }
    }
    ~ActingAs()
    {
        if (switched_) {
            EXPECT_EQ(::seteuid(0), 0);
            EXPECT_EQ(::setegid(0), 0);
        }
    }
    ActingAs(const ActingAs&) = delete;
    ActingAs& operator=(const ActingAs&) = delete;

private:
    bool switched_;
};

class OriginalPlaceLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (nobody == nullptr) {
                GTEST_SKIP() << "acting as a user who is not root needs the account nobody";
            }
            user = *nobody;
        } else {
            user = *::getpwuid(::geteuid());
        }
        for (const std::string& file : kSharedFiles) {
            drive.AddCopy(RunDrive::kDocument, kStamp, u"D" + WindowsName(file), Text("restored " + file));
        }
        drive.SaveLists();
        drive.pc.MakeFolder("Share/Data");
        ::chmod(drive.pc.Host("Share").c_str(), 0777);
        testsupport::WriteTree(Private(), {{"a.txt", "private a"}, {"sub/c.txt", "private c"}, {"own.txt", "own"}});
        ::chmod(Private().c_str(), 0700);
        for (const fs::path& folder : {drive.backup.Host(), drive.pc.Host(), fs::path(disk.Path())}) {
            GiveToUser(folder);
        }
    }

    // The private folder, outside the drive, as a folder on another disk is.
    fs::path Private() const { return fs::path(disk.Path()) / "Private"; }

    // Plants a link at `at` to the private folder, or to where the private folder is reached from,
    // owned by `owner`; false when the test cannot give a link to that account.
    bool PlantLink(const fs::path& at, uid_t owner, bool relative, const fs::path& to)
    {
        fs::create_directory_symlink(relative ? fs::relative(to, at.parent_path()) : to, at);
        if (owner == ::geteuid()) {
            return true;
        }
        return ::geteuid() == 0 && ::lchown(at.c_str(), owner, owner) == 0;
    }

    // To the original place, or to the folder chosen.
    void Restore(RunningJob& job, const std::u16string& chosen = u"")
    {
        const ActingAs acting(user);
        RunEasyRestore(job, RESTORE_JOB{&completed, &failed, u"", nullptr}, {1, 0, 0, 0, 0},
                       drive.backup.Path(std::u16string(RunDrive::kPcFolder) + u"\\Easy"), chosen, kStamp,
                       chosen.empty());
    }

    // Nothing was written behind the link: the private folder is as it was, and every file of the
    // restore is listed as refused.
    void ExpectEveryFileRefused(const RecordingJob& job, const std::map<std::string, std::string>& before)
    {
        EXPECT_EQ(testsupport::SnapshotTree(Private()), before);
        EXPECT_EQ(completed.Count(), 0);
        EXPECT_EQ(failed.Count(), static_cast<int>(kSharedFiles.size()));
        EXPECT_EQ(job.errors, std::vector<DWORD>(kSharedFiles.size(), ERROR_CANT_ACCESS_FILE));
        for (const std::string& file : kSharedFiles) {
            EXPECT_NE(failed.Text().find(WindowsName(file) + u"     ErrorCode : 1920"), std::u16string::npos) << file;
        }
    }

    RunDrive drive;
    testsupport::TempFolder disk{"disk"};
    std::optional<passwd> user;
    lists::TStringList completed;
    lists::TStringList failed;

private:
    void GiveToUser(const fs::path& folder) const
    {
        if (user->pw_uid == ::geteuid()) {
            return;
        }
        ASSERT_EQ(::lchown(folder.c_str(), user->pw_uid, user->pw_gid), 0);
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            ASSERT_EQ(::lchown(entry.path().c_str(), user->pw_uid, user->pw_gid), 0);
        }
    }
};

// Runs a step as the restore shows its second file, the first one written.
class SwappingJob : public RecordingJob {
public:
    explicit SwappingJob(std::function<void()> swap) : swap_(std::move(swap)) { }
    void ShowPath(const std::u16string& path) override
    {
        RecordingJob::ShowPath(path);
        if (paths.size() == 2) {
            swap_();
        }
    }

private:
    std::function<void()> swap_;
};

enum class Owner { User, Root, Other };

// The links from the shared folder's place to the private folder, each leading to the next.
struct LinkCase {
    const char* name;
    std::vector<Owner> owners;
    bool relative;
};

TEST_F(OriginalPlaceLinks, OnlyTheLinksOfTheUserOrRootAreFollowed)
{
    const std::vector<LinkCase> cases = {
        {"the user's link", {Owner::User}, false},
        {"the user's relative link", {Owner::User}, true},
        {"root's link", {Owner::Root}, false},
        {"the user's link to root's link", {Owner::User, Owner::Root}, true},
        {"another account's link", {Owner::Other}, false},
        {"another account's relative link", {Owner::Other}, true},
        {"the user's link to another account's link", {Owner::User, Owner::Other}, false},
    };
    const fs::path data = drive.pc.Host("Share/Data");
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        for (std::size_t i = 0; i < c.owners.size(); ++i) {
            const Owner owner = c.owners[i];
            const uid_t uid = owner == Owner::User ? user->pw_uid : owner == Owner::Root ? 0 : kOtherAccount;
            const fs::path at = i == 0 ? data : drive.pc.Host("Share/hop" + std::to_string(i));
            const fs::path to =
                i + 1 < c.owners.size() ? drive.pc.Host("Share/hop" + std::to_string(i + 1)) : Private();
            fs::remove(at);
            if (!PlantLink(at, uid, c.relative, to)) {
                GTEST_SKIP() << "giving a link to root or another account needs root";
            }
        }
        const bool followed = std::ranges::find(c.owners, Owner::Other) == c.owners.end();
        const auto before = testsupport::SnapshotTree(Private());
        completed.Clear();
        failed.Clear();
        RecordingJob job;
        Restore(job);

        EXPECT_TRUE(fs::is_symlink(data));
        if (!followed) {
            ExpectEveryFileRefused(job, before);
        } else {
            EXPECT_EQ(completed.Count(), static_cast<int>(kSharedFiles.size()));
            EXPECT_EQ(failed.Count(), 0);
            for (const std::string& file : kSharedFiles) {
                EXPECT_EQ(testsupport::ReadText(Private() / file), "restored " + file);
            }
        }
    }
}

// The shared folder is there when the restore begins and swapped for another account's link while
// its files are written: what is left of them goes where the restore began, never through the link.
TEST_F(OriginalPlaceLinks, AFolderSwappedForALinkDuringTheRestoreIsNotFollowed)
{
    const fs::path share = drive.pc.Host("Share");
    if (!PlantLink(share / "planted", kOtherAccount, false, Private())) {
        GTEST_SKIP() << "giving a link to another account needs root";
    }
    const auto before = testsupport::SnapshotTree(Private());
    SwappingJob job([&share] {
        fs::rename(share / "Data", share / "moved");
        fs::rename(share / "planted", share / "Data");
    });
    Restore(job);

    ASSERT_GE(job.paths.size(), 2u);
    EXPECT_EQ(testsupport::SnapshotTree(Private()), before);
    EXPECT_EQ(completed.Count() + failed.Count(), static_cast<int>(kSharedFiles.size()));
    EXPECT_EQ(job.errors, std::vector<DWORD>(static_cast<std::size_t>(failed.Count()), ERROR_CANT_ACCESS_FILE));
}

// Behind the user's own link the restore treats the folder as any other: a name spelled otherwise
// there keeps its place.
TEST_F(OriginalPlaceLinks, BehindTheUsersLinkANameSpelledOtherwiseKeepsItsPlace)
{
    const fs::path data = drive.pc.Host("Share/Data");
    fs::remove_all(data);
    ASSERT_TRUE(PlantLink(data, user->pw_uid, false, Private()));
    testsupport::WriteText(Private() / "B.TXT", "private B");
    RecordingJob job;
    Restore(job);

    EXPECT_EQ(job.errors, std::vector<DWORD>{ERROR_ALREADY_EXISTS});
    EXPECT_EQ(completed.Count(), static_cast<int>(kSharedFiles.size()) - 1);
    EXPECT_EQ(testsupport::ReadText(Private() / "B.TXT"), "private B");
    EXPECT_FALSE(fs::exists(Private() / "b.txt"));
}

// A disk mounted on the way, with no link, is written as before.
TEST_F(OriginalPlaceLinks, AFolderMountedOnTheWayIsRestoredInto)
{
    const testsupport::BindMount disk(Private().string(), drive.pc.Host("Share/Data").string());
    if (!disk.Mounted()) {
        GTEST_SKIP() << "mounting a folder needs root";
    }
    RecordingJob job;
    Restore(job);

    EXPECT_EQ(failed.Count(), 0);
    EXPECT_EQ(completed.Count(), static_cast<int>(kSharedFiles.size()));
    for (const std::string& file : kSharedFiles) {
        EXPECT_EQ(testsupport::ReadText(Private() / file), "restored " + file);
    }
}

class ChosenFolderLinks : public OriginalPlaceLinks { };

// The user chooses a folder in the shared folder, or below a folder there, that another account
// made a link to the user's private folder: the run is not made behind it, and each of its files is
// listed as refused. Behind the user's own link, or root's, the run is restored as into any folder.
TEST_F(ChosenFolderLinks, OnlyTheLinksOfTheUserOrRootAreFollowedToTheChosenFolder)
{
    struct Case {
        const char* name;
        const char* link;  // below the shared folder, to the private folder
        std::u16string chosen;
        const char* behind;  // the folder chosen, as the private folder holds it
        Owner owner;
    };
    const Case cases[] = {
        {"the chosen folder, another account's link", "Out", u"D:\\Share\\Out", "", Owner::Other},
        {"another account's link on the way", "Via", u"D:\\Share\\Via\\Out", "Out", Owner::Other},
        {"the chosen folder, the user's link", "Out", u"D:\\Share\\Out", "", Owner::User},
        {"the user's link on the way", "Via", u"D:\\Share\\Via\\Out", "Out", Owner::User},
        {"root's link on the way", "Via", u"D:\\Share\\Via\\Out", "Out", Owner::Root},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path link = drive.pc.Host("Share") / c.link;
        const uid_t uid = c.owner == Owner::User ? user->pw_uid : c.owner == Owner::Root ? 0 : kOtherAccount;
        if (!PlantLink(link, uid, false, Private())) {
            GTEST_SKIP() << "giving a link to root or another account needs root";
        }
        const auto before = testsupport::SnapshotTree(Private());
        completed.Clear();
        failed.Clear();
        RecordingJob job;
        Restore(job, c.chosen);

        EXPECT_TRUE(fs::is_symlink(link));
        if (c.owner == Owner::Other) {
            ExpectEveryFileRefused(job, before);
        } else {
            EXPECT_EQ(failed.Count(), 0);
            EXPECT_EQ(completed.Count(), static_cast<int>(kSharedFiles.size()));
            const fs::path run = Private() / c.behind / platform::ToUtf8(kStamp);
            for (const std::string& file : kSharedFiles) {
                EXPECT_EQ(testsupport::ReadText(run / "D" / "Share" / "Data" / file), "restored " + file);
            }
            fs::remove_all(Private() / (*c.behind != 0 ? c.behind : platform::ToUtf8(kStamp).c_str()));
        }
        fs::remove(link);
    }
}

}  // namespace
