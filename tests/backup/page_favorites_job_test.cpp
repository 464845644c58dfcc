// The Favorites job and tree: the local Favorites folder backed up to the drive E: as a plain copy
// below the PC's folder, and restored from there, started with the OK button of page 9.

#include "backup/base/BackupDriveLayout.h"
#include "backup/base/Language.h"
#include "backup/window/frame/MsgWin.h"
#include "frame_fixture.h"
#include "platform/drive_job_lock.h"
#include "platform/drives.h"
#include "platform/text.h"
#include "tests/support/bind_mount.h"
#include "tests/support/click_path.h"
#include "tests/support/disk_flushes.h"
#include "tests/support/file_tree.h"
#include "tests/support/machine_profile.h"
#include "tests/support/small_file_system.h"
#include "ui/controls/timer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

namespace {
namespace uit = ui::testing;

class FavoritesJob : public frametest::MainWindowMachine {
protected:
    void SetUp() override
    {
        MainWindowMachine::SetUp();
        for (const char* dir : {"c/Users/Alice/Favorites", "e"}) {
            std::filesystem::create_directories(Host(dir));
        }
        ASSERT_TRUE(testsupport::StartMachine(folder_, testsupport::MachineProfile()
                                                           .Drive('E', "type = removable\n")
                                                           .Folder("appdata", "C:\\Users\\Alice\\AppData\\Roaming")
                                                           .Folder("favorites", "C:\\Users\\Alice\\Favorites")));
    }

    // Opens the window and fills its drive list by hand with the single drive E:. This happens
    // before the menu click, so the list is in place when the Favorites page opens and the test
    // needs no drive notice. A failed ASSERT here returns only from this helper, and the calling
    // test goes on.
    void OpenPageWithDriveE()
    {
        Open(1033);
        MainForm->ExternalDrives.Count = 1;
        MainForm->ExternalDrives.Roots[0] = u"E:\\";
        testsupport::ClickPath(*MainForm, "Menu_AppIndex_BtnImg/Menu_App_FavBtn_Lab");
        ASSERT_EQ(MainForm->CurrentPage, 9);
    }

    // The OK button; returns the messages shown, each answered with OK; the result panel is closed.
    std::vector<std::u16string> PressOk()
    {
        std::vector<std::u16string> messages;
        // The answer is registered before the click. Every modal box shown during the job has its
        // message text recorded and is then closed, which stands for pressing OK. The dynamic_cast
        // to a reference throws std::bad_cast if the modal is not a TMsgForm.
        ui_.AnswerNextModal([&](ui::TForm& box) {
            messages.push_back(dynamic_cast<TMsgForm&>(box).Msg_Lab->Caption());
            box.Close();
        });
        uit::Click(*MainForm->RB_Btn_Lab);
        // If Idle is still 0 after the click, the result panel is taken to be open, and its button
        // closes it. After that the tests expect Idle to read 1. A refused job skips this second
        // click.
        if (MainForm->Idle == 0) {
            uit::Click(*MainForm->PB_Btn_Lab);
        }
        return messages;
    }

    // Host path of the Favorites copy on E:, built as the program's folder at the drive root, then
    // the folder named for this PC, then Favorites. The trailing slash lets callers append a file
    // name. For example, a PC folder "PC1" gives ".../PC1/Favorites/News.url".
    static std::string DriveCopy() { return "e/Harbex_Solo+/" + platform::ToUtf8(PcFolderName()) + "/Favorites/"; }
};

TEST_F(FavoritesJob, BackupToTheDriveThenRestoreFromIt)
{
    // One file sits at the top and one in a subfolder, so both a flat copy and a nested copy are
    // checked.
    const testsupport::FileTree favorites = {{"News.url", "news"}, {"Links/Maps.url", "maps"}};
    testsupport::WriteTree(Host("c/Users/Alice/Favorites"), favorites);
    OpenPageWithDriveE();
    MainForm->StartPath = u"E:\\";
    MainForm->AF_Dest_Edit->SetText(u"E:\\");

    // An empty list means no box was shown: no refusal and no error.
    EXPECT_TRUE(PressOk().empty());
    EXPECT_TRUE(testsupport::HoldsTree(Host(DriveCopy()), favorites));
    // After the backup, the PC edit reads "E:", two spaces, then the PC folder. This is the same
    // form that the other tests type by hand before a restore.
    EXPECT_EQ(MainForm->AF_PC_Show_Edit->Text(), u"E:  " + PcFolderName());
    EXPECT_TRUE(std::filesystem::exists(Host("c/Users/Alice/AppData/Roaming/Harbex_Solo+/FilesList_Complete_E.txt")));
    // Idle at 1 shows that PressOk closed the result panel.
    EXPECT_EQ(MainForm->Idle, 1);

    // The local copies are removed, so the tree below can only be listing the drive's copy, and
    // the restore has something to bring back.
    std::filesystem::remove(Host("c/Users/Alice/Favorites/News.url"));
    std::filesystem::remove_all(Host("c/Users/Alice/Favorites/Links"));
    // Switching to the Restore tab relabels the OK button and fills the tree from the drive.
    uit::Click(*MainForm->AFT_Res_Lab);
    EXPECT_EQ(MainForm->RB_Btn_Lab->Caption(), u"Restore");
    // The tree shows the drive's copy: its subfolder lists the drive's entries.
    ui::TTreeNode* top = MainForm->AF_Tree->Items().Top(0);
    ASSERT_NE(top, nullptr);
    // The two entries are News.url and Links. Their order is not relied on, so Links is found by
    // its text.
    ASSERT_EQ(top->Count(), 2);
    ui::TTreeNode* links = top->Item(0)->Text() == u"Links" ? top->Item(0) : top->Item(1);
    ASSERT_EQ(links->Count(), 1);
    EXPECT_EQ(links->Item(0)->Text(), u"Maps.url");

    // The restore uses the same OK button, now labelled Restore.
    EXPECT_TRUE(PressOk().empty());
    EXPECT_TRUE(testsupport::HoldsTree(Host("c/Users/Alice/Favorites"), favorites));
}

// A DriveJobLock held by the test on E: stands for another job on the drive. Both directions must
// show only the busy box and change nothing.
TEST_F(FavoritesJob, BothWaysWaitForNoOtherJobOnTheDrive)
{
    testsupport::WriteText(Host("c/Users/Alice/Favorites/News.url"), "news");
    OpenPageWithDriveE();
    MainForm->AF_Dest_Edit->SetText(u"E:\\");
    // A PC is filled in so that the restore reaches the busy check. Without a PC, the restore is
    // refused silently, as the refusals test shows.
    MainForm->AF_PC_Show_Edit->SetText(u"E:  " + PcFolderName());
    // The text is looked up by id in the window's language table, so the expectation follows the
    // language that was opened.
    const std::u16string busy = LookupText(*MainForm->LangTable, 20210);
    const platform::DriveJobLock other(u"E:\\");
    // An error of 0 means the test really holds the lock; otherwise the refusal would have nothing
    // to prove.
    ASSERT_EQ(other.error(), 0u);

    EXPECT_EQ(PressOk(), std::vector<std::u16string>{busy});
    EXPECT_TRUE(std::filesystem::is_empty(Host("e"))) << "not even a folder is made";
    // A file placed on the drive's copy that the refused restore must not bring to C:.
    testsupport::WriteText(Host(DriveCopy() + "Old.url"), "old");
    uit::Click(*MainForm->AFT_Res_Lab);
    EXPECT_EQ(PressOk(), std::vector<std::u16string>{busy});
    EXPECT_FALSE(std::filesystem::exists(Host("c/Users/Alice/Favorites/Old.url")));
    EXPECT_EQ(MainForm->Idle, 1);
}

TEST_F(FavoritesJob, LinksInTheDrivesCopyAreShownButNeitherEnteredNorRestored)
{
    // Both link targets lie outside E:, under the test folder, so anything read through the links
    // would come from there.
    testsupport::WriteText(Host("secret/inner.url"), "inner");
    testsupport::WriteText(Host("secret.url"), "secret");
    testsupport::WriteText(Host(DriveCopy() + "News.url"), "news");
    std::filesystem::create_symlink(Host("secret"), Host(DriveCopy() + "Linked"));
    std::filesystem::create_symlink(Host("secret.url"), Host(DriveCopy() + "leak.url"));
    OpenPageWithDriveE();
    MainForm->AF_PC_Show_Edit->SetText(u"E:  " + PcFolderName());
    uit::Click(*MainForm->AFT_Res_Lab);
    ui::TTreeNode* top = MainForm->AF_Tree->Items().Top(0);
    ASSERT_NE(top, nullptr);
    // Three entries are shown: News.url, the folder link Linked, and the file link leak.url. The
    // links are listed even though they are not followed.
    ASSERT_EQ(top->Count(), 3);
    bool expand = true;
    // The tree's expanding handler is called directly on the top node with the expansion allowed,
    // as the control would before opening the node.
    MainForm->AF_TreeExpanding(nullptr, top, expand);
    for (int i = 0; i < top->Count(); ++i) {
        // No entry gets children, so the folder link is not entered.
        EXPECT_EQ(top->Item(i)->Count(), 0) << platform::ToUtf8(top->Item(i)->Text());
    }

    EXPECT_TRUE(PressOk().empty());
    EXPECT_EQ(testsupport::ReadText(Host("c/Users/Alice/Favorites/News.url")), "news");
    EXPECT_FALSE(std::filesystem::exists(Host("c/Users/Alice/Favorites/leak.url")));
    EXPECT_FALSE(std::filesystem::exists(Host("c/Users/Alice/Favorites/Linked")));
    // Only News.url is restored. Each of the two links is recorded as one failed line ending in
    // code 1920.
    ASSERT_EQ(MainForm->FailedFiles->Count(), 2);
    for (const std::u16string& line : MainForm->FailedFiles->Lines()) {
        EXPECT_TRUE(line.ends_with(u"ErrorCode : 1920")) << platform::ToUtf8(line);
    }
}

TEST_F(FavoritesJob, RefusalsLeaveThePageIdle)
{
    OpenPageWithDriveE();
    // Each case names the tab it starts from and the exact boxes expected. An empty list means the
    // refusal is silent.
    struct Case {
        const char* name;
        bool restoreTab;
        std::vector<std::u16string> messages;
    };
    // The messages are built after the page is opened, because LangTable is read from the open
    // window.
    const Case cases[] = {
        {"backup without a drive", false, {LookupText(*MainForm->LangTable, 20114)}},
        {"restore without a PC", true, {}},
    };
    for (const Case& c : cases) {
        // The edits are cleared after the tab click, so whatever the switch puts into them is gone
        // when OK is pressed.
        uit::Click(c.restoreTab ? *MainForm->AFT_Res_Lab : *MainForm->AFT_Bac_Lab);
        MainForm->AF_Dest_Edit->SetText(u"");
        MainForm->AF_PC_Show_Edit->SetText(u"");
        EXPECT_EQ(PressOk(), c.messages) << c.name;
        EXPECT_EQ(MainForm->Idle, 1) << c.name;
        // An enabled picker and a hidden progress panel show that the job never started.
        EXPECT_TRUE(MainForm->AF_Dest_SelBtn_Img->Enabled()) << c.name;
        EXPECT_FALSE(MainForm->Progress_Pan->Visible()) << c.name;
    }
    // Neither case created the program's folder on the drive.
    EXPECT_FALSE(std::filesystem::exists(Host("e/Harbex_Solo+")));
}

// A home on a disk of its own is measured on that disk: a restore that cannot fit there is refused
// before anything is copied, though the disk of the drive letter C: has room.
TEST_F(FavoritesJob, ARestoreIsMeasuredOnTheDiskOfTheFavoritesFolder)
{
    // A 256 KiB file system. The test skips with the stated reason where it cannot be mounted.
    testsupport::SmallFileSystem disk(256 * 1024);
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Why();
    }
    // The home folder becomes a link to the small disk. The Favorites folder then lives on that
    // disk, while the rest of C: stays on the host's disk.
    std::filesystem::remove_all(Host("c/Users/Alice"));
    std::filesystem::create_directories(std::filesystem::path(disk.Folder()) / "Favorites");
    std::filesystem::create_directory_symlink(disk.Folder(), Host("c/Users/Alice"));
    // A 64 KiB file in the drive's copy, one quarter of the small disk.
    testsupport::WriteText(Host(DriveCopy() + "Big.url"), std::string(64 * 1024, 'b'));
    OpenPageWithDriveE();
    MainForm->AF_PC_Show_Edit->SetText(u"E:  " + PcFolderName());
    uit::Click(*MainForm->AFT_Res_Lab);
    // The disk is filled only after the Restore tab has been built, just before OK.
    disk.Fill("filler", 16 * 1024);

    // A single box with the text of id 20201. Neither the completed list nor the failed list gets
    // a line, so nothing was copied.
    EXPECT_EQ(PressOk(), std::vector<std::u16string>{LookupText(*MainForm->LangTable, 20201)});
    EXPECT_FALSE(std::filesystem::exists(Host("c/Users/Alice/Favorites/Big.url")));
    EXPECT_EQ(MainForm->CompletedFiles->Count() + MainForm->FailedFiles->Count(), 0);
    EXPECT_EQ(MainForm->Idle, 1);
    EXPECT_FALSE(MainForm->Progress_Pan->Visible());
}

// The drive pulled before the backup begins, while the window still lists it: the job ends as a
// removal naming the drive, without the full-disk box and without making anything.
TEST_F(FavoritesJob, ABackupToAPulledDriveIsARemovalNotAFullDisk)
{
    testsupport::WriteText(Host("c/Users/Alice/Favorites/News.url"), "news");
    OpenPageWithDriveE();
    MainForm->AF_Dest_Edit->SetText(u"E:\\");
    // The drive's description is kept so it can be mounted again after the job.
    const std::optional<platform::Drive> drive = platform::FindDrive(u'E');
    ASSERT_TRUE(drive);
    // The drive is unmounted while the window's drive list still names E:.
    platform::UnmountDrive(u'E');

    const std::vector<std::u16string> messages = PressOk();
    // The drive is mounted again right after the job, before any check.
    platform::MountDrive(*drive);
    for (const std::u16string& message : messages) {
        // Other boxes may appear, but never the one with id 20134.
        EXPECT_NE(message, LookupText(*MainForm->LangTable, 20134));
    }
    // The cancel flag is set as for a drive removal.
    EXPECT_EQ(MainForm->CancelRequested, 1);
    EXPECT_TRUE(std::filesystem::is_empty(Host("e")));
    EXPECT_EQ(MainForm->CompletedFiles->Count(), 0);
    // Exactly one failed line, naming the drive root with code 1235.
    EXPECT_EQ(MainForm->FailedFiles->Lines(), std::vector<std::u16string>{u"E:\\     ErrorCode : 1235"});
}

// The drive cannot take the copy when it is flushed: the result shows it failed, naming the drive.
TEST_F(FavoritesJob, ABackupTheDriveCannotTakeIsShownAsFailed)
{
    // Flushes of the file system under host folder e are made to fail.
    testsupport::FileSystemFlushes drive(Host("e"));
    drive.FailFileSystem();
    testsupport::WriteText(Host("c/Users/Alice/Favorites/News.url"), "news");
    OpenPageWithDriveE();
    MainForm->AF_Dest_Edit->SetText(u"E:\\");

    // No box is shown, although the flush fails.
    EXPECT_TRUE(PressOk().empty());
    // One file copied and one failure. The drive's failed flush counts as its own line, apart from
    // News.url.
    EXPECT_EQ(MainForm->FileInfo_Complete_Num_Lab->Caption(), u"1");
    EXPECT_EQ(MainForm->FileInfo_Fail_Num_Lab->Caption(), u"1");
    ASSERT_EQ(MainForm->FailedFiles->Count(), 1);
    // Only the drive prefix is checked; the code that follows is not fixed.
    EXPECT_TRUE(MainForm->FailedFiles->Strings(0).starts_with(u"E:\\     ErrorCode : "))
        << platform::ToUtf8(MainForm->FailedFiles->Strings(0));
}

// Another disk mounted over the drive, with no notice, once the last file is copied and before the
// flush could put the copy on the drive's disk: no copy is reported done, each fails as the
// removal's, and nothing is written where the drive was.
TEST_F(FavoritesJob, ADriveSwappedBeforeTheFlushFailsEveryCopy)
{
    testsupport::WriteTree(Host("c/Users/Alice/Favorites"), {{"News.url", "news"}, {"Links/Maps.url", "maps"}});
    OpenPageWithDriveE();
    MainForm->AF_Dest_Edit->SetText(u"E:\\");
    // The bind mount is held in an optional so the timer can make it mid-job, and reset() can
    // unmount it before the last checks.
    std::optional<testsupport::BindMount> over;
    ui::TTimer watch(nullptr);
    watch.SetInterval(1000);
    watch.OnTimer = [&](ui::TObject*) {
        // Once both files are listed as completed, an empty file system is bound over e, once
        // only. The flush that follows then meets the new disk.
        if (!over && MainForm->CompletedFiles->Count() == 2) {
            over.emplace(testsupport::BindMount::Empty{}, Host("e"));
        }
        // Each tick moves the test clock 1000 ms further, so the next tick comes due while the job
        // runs.
        ui_.Clock().Advance(1000);
    };
    // Puts the first tick due before the job starts.
    ui_.Clock().Advance(1000);

    EXPECT_TRUE(PressOk().empty());
    // An empty optional means that the job returned before the timer saw two completed files.
    ASSERT_TRUE(over) << "the window answered before the flush was done";
    if (!over->Mounted()) {
        GTEST_SKIP() << "a disk cannot be mounted here (not root)";
    }
    // Checked while the empty mount still covers e: nothing was written to the disk put in the
    // drive's place.
    EXPECT_TRUE(std::filesystem::is_empty(Host("e")));
    // Unmounts the empty disk before the counts are read.
    over.reset();
    EXPECT_EQ(MainForm->FileInfo_Complete_Num_Lab->Caption(), u"0");
    EXPECT_EQ(MainForm->FileInfo_Fail_Num_Lab->Caption(), u"2");
    std::vector<std::u16string> lines = MainForm->FailedFiles->Lines();
    // Sorted because the order of the failed lines is not fixed.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"C:\\Users\\Alice\\Favorites\\Links\\Maps.url     ErrorCode : 1235",
                                                  u"C:\\Users\\Alice\\Favorites\\News.url     ErrorCode : 1235"}));
    EXPECT_EQ(MainForm->CancelRequested, 1);
}

// A double click opens a file with the shell; a folder, or a file gone meanwhile, opens nothing.
TEST_F(FavoritesJob, DoubleClickOpensFilesOnly)
{
    testsupport::WriteText(Host("c/Users/Alice/Favorites/News.url"), "news");
    testsupport::WriteText(Host("c/Users/Alice/Favorites/Links/Maps.url"), "maps");
    OpenPageWithDriveE();
    // Switching to Restore and back leaves the tree filled from the local Favorites folder.
    uit::Click(*MainForm->AFT_Res_Lab);
    uit::Click(*MainForm->AFT_Bac_Lab);
    ui::TTreeNode* top = MainForm->AF_Tree->Items().Top(0);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->Count(), 2);
    ui::TTreeNode* news = nullptr;
    // Both Links and News.url are double-clicked, but only the file should reach the shell.
    for (int i = 0; i < top->Count(); ++i) {
        MainForm->AF_Tree->SetSelected(top->Item(i));
        MainForm->AF_TreeDblClick(nullptr);
        if (top->Item(i)->Text() == u"News.url") {
            news = top->Item(i);
        }
    }
    ASSERT_NE(news, nullptr);
    // The file is deleted and its node double-clicked again. A file that is gone must add nothing
    // to the log.
    std::filesystem::remove(Host("c/Users/Alice/Favorites/News.url"));
    MainForm->AF_Tree->SetSelected(news);
    MainForm->AF_TreeDblClick(nullptr);
    // shell.log holds the machine's shell-open requests. Exactly one line, for News.url, is
    // expected.
    std::ifstream log(Host("shell.log"));
    const std::string shell(std::istreambuf_iterator<char>(log), {});
    EXPECT_EQ(shell, "open\tC:\\Users\\Alice\\Favorites\\News.url\t\t\t5\n");
}

// A file on the drive is opened, never run: one with execute bits that would leave a mark when run
// is only handed to the opener.
TEST_F(FavoritesJob, AnExecutableFileOnTheDriveIsOpenedNotRun)
{
    // Host path of the file that a run of the script would create.
    const std::string marker = Host("ran");
    testsupport::WriteText(Host(DriveCopy() + "Bank.url"), "#!/bin/sh\nid > '" + marker + "'\n");
    // Sets every permission bit, execute included.
    std::filesystem::permissions(Host(DriveCopy() + "Bank.url"), std::filesystem::perms::all);
    OpenPageWithDriveE();
    MainForm->AF_PC_Show_Edit->SetText(u"E:  " + PcFolderName());
    uit::Click(*MainForm->AFT_Res_Lab);
    ui::TTreeNode* top = MainForm->AF_Tree->Items().Top(0);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->Item(0)->Text(), u"Bank.url");
    MainForm->AF_Tree->SetSelected(top->Item(0));
    // The handler is reached through the control's OnDblClick, with the tree as sender.
    MainForm->AF_Tree->OnDblClick(MainForm->AF_Tree);

    std::ifstream log(Host("shell.log"));
    const std::string shell(std::istreambuf_iterator<char>(log), {});
    EXPECT_EQ(shell, "open\tE:\\Harbex_Solo+\\" + platform::ToUtf8(PcFolderName()) + "\\Favorites\\Bank.url\t\t\t5\n");
    // No marker means the script was not run.
    EXPECT_FALSE(std::filesystem::exists(marker));
}

}  // namespace
