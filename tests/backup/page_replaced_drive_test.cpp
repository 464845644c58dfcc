// Every job started from its page while E:'s place holds another file system or folder than the one
// the program took, with no device message: each is cut as by the drive's removal, with one failed
// line naming the drive's side (a delete, which lists nothing, says so in its box), and nothing is
// read from, written to or removed from either disk.

#include "backup/base/BackupDriveLayout.h"
#include "backup/base/Language.h"
#include "backup/window/jobs/CheckedPaths.h"
#include "backup/window/jobs/RestoreSelection.h"
#include "backup/window/jobs/SourceTrees.h"
#include "backup/window/jobs/StartersBackup.h"
#include "frame_fixture.h"
#include "platform/text.h"
#include "tests/support/bind_mount.h"
#include "tests/support/box_answers.h"
#include "tests/support/click_path.h"
#include "tests/support/file_tree.h"
#include "tests/support/machine_profile.h"

#include <optional>

namespace {

namespace uit = ui::testing;
using testsupport::ReadText;
using testsupport::WriteText;

// The local time set before the Easy backup in FillTheDrive, in SYSTEMTIME field order.
constexpr SYSTEMTIME kEasyRun{2024, 3, 5, 1, 9, 0, 0, 0};
// Folder name of the Manual run that FillTheDrive writes by hand.
const std::u16string kManualStamp = u"20240302_100000";
// Page numbers given to CurrentPage before RunPageOperation. Page 9 is the Favorites page.
constexpr int kEasyBackupPage = 3;
constexpr int kManualBackupPage = 4;
constexpr int kEasyRestorePage = 5;
constexpr int kManualRestorePage = 6;
constexpr int kEasyDeletePage = 7;
constexpr int kManualDeletePage = 8;
constexpr int kFavoritesPage = 9;

// How E:'s place comes to hold another disk than the one the program took.
enum class Replacement { EmptyFileSystem, OtherFolder };

// Fixture: C: holds a Desktop, a Favorites and an Out folder, and E: is removable. FillTheDrive
// and then ChooseOnEveryPage must run before RunPage.
class ReplacedDrive : public frametest::MainWindowMachine {
protected:
    void SetUp() override
    {
        MainWindowMachine::SetUp();
        // c/Out is where the into-a-folder restores write; the test expects it to stay empty.
        for (const char* folder : {"c/Users/Alice/Desktop", "c/Users/Alice/Favorites", "c/Out", "e"}) {
            std::filesystem::create_directories(Host(folder));
        }
        ASSERT_TRUE(testsupport::StartMachine(folder_, testsupport::MachineProfile()
                                                           .Machine("windows = 6.1.7601\n")
                                                           .Drive('E', "type = removable\n")
                                                           .Folder("appdata", "C:\\Users\\Alice\\AppData\\Roaming")
                                                           .Folder("system", "C:\\Windows\\System32")
                                                           .Folder("desktop", "C:\\Users\\Alice\\Desktop")
                                                           .Folder("favorites", "C:\\Users\\Alice\\Favorites")));
    }

    TMainForm& form() { return *MainForm; }
    std::u16string PcText() { return u"E:  " + PcFolderName(); }
    std::string PcOnE() { return "e/Harbex_Solo+/" + platform::ToUtf8(PcFolderName()); }
    std::u16string Text(int id) { return LookupText(*form().LangTable, id); }

    // The result panel is closed only when it is shown; refused jobs show none.
    void ClosePanelIfShown()
    {
        if (form().Progress_Pan->Visible()) {
            form().PB_Btn_LabClick(nullptr);
        }
    }

    // On E:: an Easy run of C:\Data\report.doc, a Manual run of C:\Data\notes.txt, the Favorites'
    // copy. report.doc has changed since, notes.txt is gone from C:.
    void FillTheDrive()
    {
        // A real Easy backup runs at kEasyRun, so the drive holds an Easy run the program made
        // itself. The window is closed afterwards.
        Open(1033);
        WriteText(Host("c/Data/report.doc"), "report");
        ui_.Clock().SetLocalTime(kEasyRun);
        StartEasyBackup(form(), u"E:\\", form().Progress_File_Path_Lab, {1, 1, 1, 1, 1}, form().Progress_File_Path_Lab);
        ClosePanelIfShown();
        Close();
        // report.doc is changed after its run, so a restore to the original place would overwrite
        // it, and the snapshot of c/Data would show that.
        WriteText(Host("c/Data/report.doc"), "changed");
        // The Manual run is written by hand, with finished run lists, instead of running a Manual
        // backup.
        const std::string manualRun = PcOnE() + "/Manual/" + platform::ToUtf8(kManualStamp);
        WriteText(Host(manualRun + "/C/Data/notes.txt"), "notes");
        testsupport::WriteFinishedRunLists(Host(manualRun));
        WriteText(Host(PcOnE() + "/Favorites/News.url"), "news");
        // A local Favorites file that is not on the drive; a restore must leave it as it is.
        WriteText(Host("c/Users/Alice/Favorites/Local.url"), "local");
    }

    // Every page chosen as the user leaves it before a job: the drive, the PC, the run and what is
    // ticked in each tree.
    void ChooseOnEveryPage()
    {
        Open(1033);
        form().ExternalDrives.Count = 1;
        form().ExternalDrives.Roots[0] = u"E:\\";
        form().Bac_Dest_Edit->SetText(u"E:\\");
        form().EasyBackupCategories = {1, 1, 1, 1, 1};
        // Every top node of the source tree is ticked by setting its state index to 1, and then
        // C:\Data is checked.
        BuildSourceTree(form().BM_Tree, &form().ExternalDrives, true, true);
        for (int i = 0; i < form().BM_Tree->Items().Count(); ++i) {
            form().BM_Tree->Items().Item(i)->SetStateIndex(1);
        }
        CheckNodeOnPath(form().BM_Tree, nullptr, u"C:\\Data");

        form().Res_PC_Show_Edit->SetText(PcText());
        ShowLatestEasyBackupTime(*form().RE_Time_Sel_Show_Lab, PcBackupFolderFromEdit(PcText()));
        // A non-empty hint shows that the latest Easy run was read from the real drive before the
        // swap.
        ASSERT_FALSE(form().RE_Time_Sel_Show_Lab->Hint().empty());
        form().EasyRestoreCategories = {1, 1, 1, 1, 1};
        form().Res_Dest_Edit->SetText(u"C:\\Out");
        ShowLatestManualBackupTime(form(), *form().RM_Time_Sel_Show_Lab, *form().Res_PC_Show_Edit);
        BuildManualRestoreTree(form(), *form().RM_Tree, *form().Res_PC_Show_Edit, *form().RM_Time_Sel_Show_Lab);
        // The Manual tree, built from the drive, shows the one hand-made run.
        ASSERT_EQ(form().RM_Tree->Items().TopCount(), 1);
        TickNode(form().RM_Tree->Items().Top(0));

        form().Del_PC_Show_Edit->SetText(PcText());
        // The delete trees are built from the drive with the modes 1 and 2, and one child of each
        // is ticked.
        BuildDeleteTree(form(), *form().DE_Tree, *form().Del_PC_Show_Edit, 1);
        ASSERT_GT(form().DE_Tree->Items().Top(0)->Count(), 0);
        TickNode(form().DE_Tree->Items().Top(0)->Item(0));
        BuildDeleteTree(form(), *form().DM_Tree, *form().Del_PC_Show_Edit, 2);
        ASSERT_EQ(form().DM_Tree->Items().TopCount(), 1);
        TickNode(form().DM_Tree->Items().Top(0)->Item(0));

        form().AF_Dest_Edit->SetText(u"E:\\");
        form().AF_PC_Show_Edit->SetText(PcText());
    }

    // Flips the node's tick and then propagates it, in that order.
    static void TickNode(ui::TTreeNode* node)
    {
        ToggleNodeCheck(node);
        PropagateNodeCheck(node);
    }

    // The page's job as its OK button starts it, every box answered Yes; a delete's countdown runs out.
    std::vector<std::u16string> RunPage(int page)
    {
        // Every box is answered with the left button, taken as Yes.
        boxes_.Answer(testsupport::BoxAnswers::Button::Left);
        form().CurrentPage = page;
        // RunPageOperation starts the job of the page named by CurrentPage.
        RunPageOperation(form());
        if (page == kEasyDeletePage || page == kManualDeletePage) {
            // 20000 ms on the test clock let a delete's countdown run out.
            ui_.Advance(20000);
        }
        return boxes_.Messages();
    }

    testsupport::BoxAnswers boxes_{ui_};
};

TEST_F(ReplacedDrive, EveryJobIsCutAsByTheRemovalAndTouchesNeitherDisk)
{
    FillTheDrive();
    const std::u16string pcFolder = u"E:\\Harbex_Solo+\\" + PcFolderName();
    struct Case {
        const char* name;
        int page;
        BYTE toOriginal;
        bool favoritesRestore;
        std::u16string line;  // the one failed line's path; none for a delete, which says it in its box
    } const cases[] = {
        {"Easy Backup", kEasyBackupPage, 0, false, u"E:\\"},
        {"Manual Backup", kManualBackupPage, 0, false, u"E:\\"},
        {"Easy restore into a folder", kEasyRestorePage, 0, false, pcFolder + u"\\Easy"},
        {"Easy restore to the original place", kEasyRestorePage, 1, false, pcFolder + u"\\Easy"},
        {"Manual restore into a folder", kManualRestorePage, 0, false, pcFolder + u"\\Manual"},
        {"Manual restore to the original place", kManualRestorePage, 1, false, pcFolder + u"\\Manual"},
        {"Favorites restore", kFavoritesPage, 0, true, pcFolder},
        {"Favorites backup", kFavoritesPage, 0, false, u"E:\\"},
        {"Easy delete", kEasyDeletePage, 0, false, u""},
        {"Manual delete", kManualDeletePage, 0, false, u""},
    };
    // Each replacement reopens the window and chooses afresh. A skip in the first replacement ends
    // the whole test, the second replacement included.
    for (const Replacement replacement : {Replacement::EmptyFileSystem, Replacement::OtherFolder}) {
        SCOPED_TRACE(replacement == Replacement::EmptyFileSystem ? "an empty file system mounted over E:"
                                                                 : "another folder at E:'s place");
        ChooseOnEveryPage();
        // The Easy run shown before the swap. Jobs that fail must leave it as it is.
        const std::u16string shownRun = form().RE_Time_Sel_Show_Lab->Hint();
        // Snapshots taken before the swap, to compare with the state at the end.
        const auto drive = testsupport::SnapshotTree(Host("e"));
        const auto pc = testsupport::SnapshotTree(Host("c/Data"));
        const auto favorites = testsupport::SnapshotTree(Host("c/Users/Alice/Favorites"));
        std::optional<testsupport::BindMount> over;
        std::filesystem::path real = Host("e");
        if (replacement == Replacement::EmptyFileSystem) {
            // An empty file system is bound over e.
            over.emplace(testsupport::BindMount::Empty{}, Host("e").string());
            if (!over->Mounted()) {
                GTEST_SKIP() << "a file system cannot be mounted here (not root)";
            }
        } else {
            // The real drive folder is moved aside, and an empty folder takes its place.
            real = Host("e-away");
            std::filesystem::rename(Host("e"), real);
            std::filesystem::create_directory(Host("e"));
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            form().RestoreToOriginal = c.toOriginal;
            // Only the Favorites page needs the menu and a tab click. The other pages run from
            // CurrentPage alone.
            if (c.page == kFavoritesPage) {
                testsupport::ClickPath(form(), "Menu_AppIndex_BtnImg/Menu_App_FavBtn_Lab");
                uit::Click(c.favoritesRestore ? *form().AFT_Res_Lab : *form().AFT_Bac_Lab);
            }
            const std::vector<std::u16string> messages = RunPage(c.page);
            if (c.line.empty()) {
                // A delete lists nothing, so it shows the two boxes with ids 20102 and 20138 and
                // leaves no failed line.
                EXPECT_EQ(messages, (std::vector<std::u16string>{Text(20102), Text(20138)}));
            } else {
                EXPECT_EQ(messages, std::vector<std::u16string>{});
                // One failed line with code 1235, naming the drive's side of the job. There is one
                // progress entry, no completed file, and one failure.
                EXPECT_EQ(form().FailedFiles->Lines(), std::vector<std::u16string>{c.line + u"     ErrorCode : 1235"});
                EXPECT_EQ(form().Progress_List->Items().Count(), 1);
                EXPECT_EQ(form().FileInfo_Complete_Num_Lab->Caption(), u"0");
                EXPECT_EQ(form().FileInfo_Fail_Num_Lab->Caption(), u"1");
                EXPECT_EQ(form().RE_Time_Sel_Show_Lab->Hint(), shownRun) << "the pages still offer the drive's runs";
                ClosePanelIfShown();
            }
            EXPECT_EQ(form().Idle, 1);
            EXPECT_TRUE(std::filesystem::is_empty(Host("e"))) << "nothing is written where the drive was";
            // No interrupt marker is left behind.
            EXPECT_FALSE(std::filesystem::exists(Host(testsupport::kInterruptMarker)));
        }
        EXPECT_TRUE(std::filesystem::is_empty(Host("c/Out")));
        EXPECT_EQ(testsupport::SnapshotTree(Host("c/Data")), pc);
        EXPECT_EQ(testsupport::SnapshotTree(Host("c/Users/Alice/Favorites")), favorites);
        // The window is closed before the drive's place is put back.
        Close();
        if (over) {
            over.reset();
        } else {
            std::filesystem::remove_all(Host("e"));
            std::filesystem::rename(real, Host("e"));
        }
        // Compared after the real drive is back in place.
        EXPECT_EQ(testsupport::SnapshotTree(Host("e")), drive) << "nothing is removed from the drive";
    }
}

}  // namespace
