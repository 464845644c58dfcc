// Another account swaps a folder or a list file of the USB backup drive for a link to a private
// place of the user's: a 0700 folder holding a copy of what stood there and a private file, or a
// 0600 list file with a private line. Whatever the window starts on the drive then, nothing is
// made, granted, changed or removed in that place, nothing of it reaches the drive, and a job that
// had to pass the link does not end as a success.

#include "backup/base/BackupDriveLayout.h"
#include "backup/base/Language.h"
#include "backup/engine/InterruptMarker.h"
#include "backup/window/frame/Startup.h"
#include "backup/window/jobs/CheckedPaths.h"
#include "backup/window/jobs/ProgressPanel.h"
#include "backup/window/jobs/RestoreSelection.h"
#include "backup/window/jobs/SourceTrees.h"
#include "backup/window/jobs/StartersBackup.h"
#include "backup/window/jobs/WindowJob.h"
#include "frame_fixture.h"
#include "platform/text.h"
#include "tests/support/box_answers.h"
#include "tests/support/click_path.h"
#include "tests/support/file_tree.h"
#include "tests/support/machine_profile.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

namespace {

namespace fs = std::filesystem;

// The fields are year, month, weekday, day, hour and minute. Run stamps take the day field and not
// the weekday, so kFirstRun and kSecondRun give kFirstStamp and kSecondStamp. kThirdRun gives a
// third stamp, which leaves kFirstStamp free for the half run of the clean-up case.
constexpr SYSTEMTIME kFirstRun{2024, 3, 5, 1, 9, 0, 0, 0};
constexpr SYSTEMTIME kSecondRun{2024, 3, 6, 2, 10, 0, 0, 0};
constexpr SYSTEMTIME kThirdRun{2024, 3, 0, 3, 11, 0, 0, 0};
const std::string kFirstStamp = "20240301_090000";
const std::string kSecondStamp = "20240302_100000";
const std::string kPrivate = "Private notes";

// NameOf indexes kNames by the enum's value, so the two lists must keep the same order.
enum class Level { Product, Pc, Kind, Category, Run, ListFile };

const char* NameOf(Level level)
{
    constexpr const char* kNames[] = {"product", "PC", "kind", "category", "run", "list file"};
    return kNames[static_cast<int>(level)];
}

// Writes each UTF-16 unit as two bytes, low byte first. The private line appended to a list file
// is written in this form, and the drive scan looks for the text both in this form and in plain
// bytes.
std::string Utf16Bytes(const std::string& text)
{
    std::string bytes;
    for (const char16_t c : platform::FromUtf8(text)) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

class DriveLinks : public frametest::MainWindowMachine {
protected:
    // SetUp puts a user profile with documents, favorites and a Data folder on C:, and plans E as
    // a fixed USB drive with the profile's special folders.
    void SetUp() override
    {
        MainWindowMachine::SetUp();
        fs::create_directories(Host("e"));
        testsupport::WriteTree(Host("c"), {{"Users/Alice/Documents/Letter.doc", "Dear Bob"},
                                           {"Users/Alice/Favorites/News.url", "news"},
                                           {"Data/plan.doc", "plan"}});
        ASSERT_TRUE(testsupport::StartMachine(folder_, testsupport::MachineProfile()
                                                           .Drive('E', "type = fixed\nbus = usb\n")
                                                           .Folder("appdata", "C:\\Users\\Alice\\AppData\\Roaming")
                                                           .Folder("documents", "C:\\Users\\Alice\\Documents")
                                                           .Folder("favorites", "C:\\Users\\Alice\\Favorites")));
        Open(1033);
        form().ExternalDrives.Count = 1;
        form().ExternalDrives.Roots[0] = u"E:\\";
        BuildSourceTree(form().BM_Tree, &form().ExternalDrives, true, true);
        testsupport::ClickPath(form(), "Menu_AppIndex_BtnImg/Menu_App_FavBtn_Lab");
    }

    TMainForm& form() { return *MainForm; }

    // Pc() is the drive-relative path of this PC's folder under the product folder. It uses
    // forward slashes so it can be joined onto Host paths.
    static std::string Pc() { return "Harbex_Solo+/" + platform::ToUtf8(PcFolderName()); }

    // Closing a result still on show lets every job start from a window without one.
    void ClosePanel()
    {
        if (form().Progress_Pan->Visible()) {
            form().PB_Btn_LabClick(nullptr);
        }
    }

    void RunPage(WorkPage page)
    {
        form().CurrentPage = static_cast<int>(page);
        RunPageOperation(form());
        ClosePanel();
    }

    // The clock is set first, so the run's folder on the drive takes that time's stamp.
    void EasyBackup(const SYSTEMTIME& time)
    {
        ui_.Clock().SetLocalTime(time);
        StartEasyBackup(form(), u"E:\\", form().Progress_File_Path_Lab, {1, 1, 1, 1, 1}, form().Progress_File_Path_Lab);
        ClosePanel();
    }

    void ManualBackup(const SYSTEMTIME& time)
    {
        ui_.Clock().SetLocalTime(time);
        // Every node's state index is reset to 1 and only C:\Data is then checked, so each manual
        // run holds just plan.doc.
        for (int i = 0; i < form().BM_Tree->Items().Count(); ++i) {
            form().BM_Tree->Items().Item(i)->SetStateIndex(1);
        }
        CheckNodeOnPath(form().BM_Tree, nullptr, u"C:\\Data");
        StartManualBackup(form(), u"E:\\");
        ClosePanel();
    }

    void FavoritesJob(ui::TLabel& tab)
    {
        ui::testing::Click(tab);
        form().AF_Dest_Edit->SetText(u"E:\\");
        // The edit gets the drive letter, two spaces and the PC folder name, the same shape
        // TickFirstRun gives Del_PC_Show_Edit.
        form().AF_PC_Show_Edit->SetText(u"E:  " + PcFolderName());
        RunPage(WorkPage::Favorites);
    }

    // The first run of the delete tree's first top node (Document, or the Manual folder), ticked.
    void TickFirstRun(ui::TTreeView& tree, int kind)
    {
        form().Del_PC_Show_Edit->SetText(u"E:  " + PcFolderName());
        BuildDeleteTree(form(), tree, *form().Del_PC_Show_Edit, kind);
        // These asserts make sure the tick lands on the first run, the one the Run level's link
        // replaces.
        ASSERT_GT(tree.Items().TopCount(), 0);
        ASSERT_GT(tree.Items().Top(0)->Count(), 0);
        ui::TTreeNode* run = tree.Items().Top(0)->Item(0);
        ASSERT_EQ(platform::ToUtf8(run->Text()), kFirstStamp);
        // The run's check is toggled and then propagated, so its files and folders below it are
        // ticked as well.
        ToggleNodeCheck(run);
        PropagateNodeCheck(run);
    }

    void Delete(WorkPage page)
    {
        RunPage(page);
        // Twenty seconds of simulated time give the delete time to finish before the checks.
        ui_.Advance(20000);
    }

    // Puts a link to a private place of the user's where the drive's entry stood: a 0700 copy of a
    // folder with a private file added, or a 0600 copy of a list file with a private line added.
    void PlantLink(const std::string& relative)
    {
        const fs::path onDrive = Host("e/" + relative);
        // The outside copy keeps the entry's last name, placed under Host("outside").
        const fs::path outside = Host("outside/" + onDrive.filename().string());
        EXPECT_TRUE(fs::exists(onDrive)) << relative;
        fs::create_directories(outside.parent_path());
        // The parent folder is owner-only before anything is copied into it.
        fs::permissions(outside.parent_path(), fs::perms::owner_all);
        if (fs::is_directory(onDrive)) {
            fs::copy(onDrive, outside, fs::copy_options::recursive);
            testsupport::WriteText(outside / "private.txt", kPrivate);
            // Every copied folder becomes 0700 and every file 0600. The top folder is set last,
            // once the walk inside it is done.
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(outside)) {
                fs::permissions(entry.path(), entry.is_directory() ? fs::perms::owner_all
                                                                   : fs::perms::owner_read | fs::perms::owner_write);
            }
            fs::permissions(outside, fs::perms::owner_all);
        } else {
            // A list file is copied with one private line appended in UTF-16, ending in CR LF.
            testsupport::WriteText(outside, testsupport::ReadText(onDrive) + Utf16Bytes(kPrivate + "\r\n"));
            fs::permissions(outside, fs::perms::owner_read | fs::perms::owner_write);
        }
        // The entry is removed and a link of the matching kind is put in its place: a directory
        // link for a folder, a file link for a list file.
        fs::remove_all(onDrive);
        if (fs::is_directory(outside)) {
            fs::create_directory_symlink(outside, onDrive);
        } else {
            fs::create_symlink(outside, onDrive);
        }
    }

    bool DriveHoldsPrivateText() const
    {
        // The iterator does not enter directory links, and file links are skipped. So only bytes
        // actually stored on the drive count, not the private place reached through the link.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Host("e"))) {
            if (entry.is_regular_file() && !entry.is_symlink()) {
                const std::string bytes = testsupport::ReadText(entry.path());
                if (bytes.find(kPrivate) != std::string::npos ||
                    bytes.find(Utf16Bytes(kPrivate)) != std::string::npos) {
                    return true;
                }
            }
        }
        return false;
    }

    // A failed line, or a box other than the delete's question.
    bool ShownAsFailure()
    {
        // LookupText gives the delete's question in the window's language. Any other box message
        // counts as a failure, as does a line left in FailedFiles.
        const std::u16string question = LookupText(*form().LangTable, 20102);
        for (const std::u16string& message : boxes_.Messages()) {
            if (message != question) {
                return true;
            }
        }
        return form().FailedFiles->Count() > 0;
    }

    void Reset()
    {
        // Owner rights on outside are restored before it is removed. The job marker must be gone,
        // and boxes are answered with the left button again.
        fs::remove_all(Host("e/Harbex_Solo+"));
        if (fs::exists(Host("outside"))) {
            fs::permissions(Host("outside"), fs::perms::owner_all);
        }
        fs::remove_all(Host("outside"));
        EXPECT_EQ(RemoveJobMarker(), ERROR_SUCCESS);
        form().HideBackupFolder = 0;
        form().FailedFiles->Clear();
        form().CancelRequested = 0;
        boxes_.Answer(testsupport::BoxAnswers::Button::Left);
    }

    // boxes_ answers each modal box with the button it was last given and records the messages
    // shown.
    testsupport::BoxAnswers boxes_{ui_};
};

TEST_F(DriveLinks, NoEntryMakesGrantsChangesOrRemovesThroughALinkOnTheDrive)
{
    const std::string pc = Pc();
    // The drive's entry that a level names, for a job under Easy, Manual or Favorites.
    const auto at = [&pc](const std::string& kind, Level level) -> std::string {
        switch (level) {
        case Level::Product:
            return "Harbex_Solo+";
        case Level::Pc:
            return pc;
        case Level::Kind:
            return pc + "/" + kind;
        case Level::Category:
            return pc + "/Easy/Document";
        case Level::Run:
            return kind == "Easy" ? pc + "/Easy/Document/" + kFirstStamp : pc + "/Manual/" + kFirstStamp;
        case Level::ListFile:
            return kind == "Easy" ? pc + "/Easy/BacTimeRec.ini"
                                  : pc + "/Manual/" + kSecondStamp + "/" + platform::ToUtf8(RepeatListFileName());
        }
        return {};
    };
    // removedItem is the level at which the link itself is the item the entry removes.
    struct Entry {
        const char* name;
        std::string kind;
        // The levels on the entry's way; those of an entry that shows a result end in a failure,
        // except the level where the link is the very item the entry removes: it goes, as a link.
        std::vector<Level> levels;
        bool showsResult;
        std::optional<Level> removedItem;
        std::function<void()> arrange;
        std::function<void()> act;
    };
    // arrange builds what act needs on the drive before the link is planted. The restore entry
    // arranges with a backup and acts through the restore tab.
    const Entry entries[] = {
        {"Easy backup",
         "Easy",
         {Level::Product, Level::Pc, Level::Kind, Level::Category, Level::ListFile},
         true,
         std::nullopt,
         [&] { EasyBackup(kFirstRun); },
         [&] { EasyBackup(kSecondRun); }},
        {"Manual backup",
         "Manual",
         {Level::Product, Level::Pc, Level::Kind},
         true,
         std::nullopt,
         [&] { ManualBackup(kFirstRun); },
         [&] { ManualBackup(kSecondRun); }},
        {"Favorites backup",
         "Favorites",
         {Level::Product, Level::Pc, Level::Kind},
         true,
         std::nullopt,
         [&] { FavoritesJob(*form().AFT_Bac_Lab); },
         [&] { FavoritesJob(*form().AFT_Bac_Lab); }},
        {"Favorites restore",
         "Favorites",
         {Level::Product, Level::Pc, Level::Kind},
         true,
         std::nullopt,
         [&] { FavoritesJob(*form().AFT_Bac_Lab); },
         [&] { FavoritesJob(*form().AFT_Res_Lab); }},
        {"Easy delete",
         "Easy",
         {Level::Product, Level::Pc, Level::Kind, Level::Category, Level::Run, Level::ListFile},
         true,
         Level::Run,
         [&] {
             // Two backups give the delete a first run to take and a later run with a list file.
             // The kind argument picks which tree BuildDeleteTree fills.
             EasyBackup(kFirstRun);
             EasyBackup(kSecondRun);
             TickFirstRun(*form().DE_Tree, 1);
         },
         [&] { Delete(WorkPage::EasyDelete); }},
        {"Manual delete",
         "Manual",
         {Level::Product, Level::Pc, Level::Kind, Level::Run, Level::ListFile},
         true,
         Level::Run,
         [&] {
             ManualBackup(kFirstRun);
             ManualBackup(kSecondRun);
             TickFirstRun(*form().DM_Tree, 2);
         },
         [&] { Delete(WorkPage::ManualDelete); }},
        {"hidden backup folder",
         "Easy",
         {Level::Product},
         false,
         std::nullopt,
         [&] { EasyBackup(kFirstRun); },
         [&] { form().HideBacFolder_Check_ImgClick(nullptr); }},
        {"start-up clean-up of a half run",
         "Manual",
         {Level::Product, Level::Pc, Level::Kind, Level::Run},
         false,
         Level::Run,
         [&] {
             // The Manual tree comes from the third run. A half file under kFirstStamp, plus a job
             // marker for kFirstRun, make the half run that OfferResumeBackup finds. Boxes are
             // then answered with the right button, the one the countdown test uses as No.
             ManualBackup(kThirdRun);
             testsupport::WriteText(Host("e/" + pc + "/Manual/" + kFirstStamp + "/C/Data/half.txt"), "half");
             EXPECT_EQ(WriteJobMarker(JOB_KIND_MANUAL, kFirstRun, u"E:\\"), ERROR_SUCCESS);
             boxes_.Answer(testsupport::BoxAnswers::Button::Right);
         },
         [&] { OfferResumeBackup(form()); }},
    };
    for (const Entry& entry : entries) {
        for (const Level level : entry.levels) {
            // Each level gets its own pass on a reset drive. The trace names the entry and the
            // level in any failure.
            SCOPED_TRACE(std::string(entry.name) + ", a link at the " + NameOf(level) + " level");
            Reset();
            entry.arrange();
            PlantLink(at(entry.kind, level));
            const fs::path link = Host("e/" + at(entry.kind, level));
            // The snapshot of outside is taken after the link is planted, so only changes made by
            // act show up in the comparison.
            const auto before = testsupport::SnapshotTree(Host("outside"));
            boxes_.Forget();
            form().FailedFiles->Clear();

            entry.act();

            EXPECT_EQ(testsupport::SnapshotTree(Host("outside")), before);
            EXPECT_FALSE(DriveHoldsPrivateText());
            // Comparing with an empty removedItem is always false. At the removed level the link
            // itself must be gone, and symlink_status checks the link, not the place it points to.
            if (level == entry.removedItem) {
                EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
            } else if (entry.showsResult) {
                EXPECT_TRUE(ShownAsFailure());
            }
            // Every entry must bring the window back to idle, whatever the link did to the job.
            EXPECT_EQ(form().Idle, 1);
        }
    }
}

}  // namespace
