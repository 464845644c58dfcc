// The delete pages end to end: two Easy Backups onto E:, the first run deleted from page 7 after
// its countdown, and the second run still restored in full; the same delete cut at each of its
// flushes, by a kill or another disk mounted over E:, and what the next start offers then.

#include "backup/base/BackupDriveLayout.h"
#include "backup/base/Language.h"
#include "backup/engine/DateTimeNumber.h"
#include "backup/engine/RestoreInfo.h"
#include "backup/window/jobs/RestoreSelection.h"
#include "backup/window/jobs/SourceTrees.h"
#include "backup/window/jobs/StartersBackup.h"
#include "frame_fixture.h"
#include "platform/drive_job_lock.h"
#include "tests/core/engine_fixture.h"
#include "tests/support/bind_mount.h"
#include "tests/support/box_answers.h"
#include "tests/support/disk_flushes.h"
#include "tests/support/file_tree.h"
#include "tests/support/read_only_folder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The whole file system flushes of this test program (a job's flush of its drive): `step` runs as
// the one numbered `at` begins.
class FlushCut {
public:
    FlushCut(int at, std::function<void()> step)
        : seam_([this, at, step = std::move(step)](int, testsupport::Flush flush) {
              if (flush == testsupport::Flush::FileSystem && ++seen_ == at) {
                  step();
              }
              return 0;
          })
    {
    }

private:
    int seen_ = 0;
    testsupport::FlushSeam seam_;
};

// True when the descriptor is the history of a PC's runs (BacTimeRec.ini or the name it is written
// under before it takes its place).
bool IsHistory(int fd)
{
    std::error_code error;
    const auto file = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    return file.filename().string().starts_with("BacTimeRec.ini");
}

enum class WriteBack { Skipped, Done };

// The drive refuses, with `error`, each flush of its file system that follows the write of a history:
// before it wrote back what its cache held, or after.
class HistoryFlushRefusal {
public:
    HistoryFlushRefusal(int error, WriteBack writeBack)
        : seam_([this, error, writeBack](int fd, testsupport::Flush flush) {
              if (flush == testsupport::Flush::File) {
                  historyWritten_ = IsHistory(fd);
                  return 0;
              }
              if (!historyWritten_.exchange(false)) {
                  return 0;
              }
              ++refused_;
              if (writeBack == WriteBack::Done) {
                  ::syscall(SYS_syncfs, fd);
              }
              return error;
          })
    {
    }
    int Refused() const { return refused_; }

private:
    std::atomic<bool> historyWritten_ = false;
    std::atomic<int> refused_ = 0;
    testsupport::FlushSeam seam_;
};

using testsupport::ReadText;
using testsupport::WriteText;

using frametest::MainWindowMachine;

constexpr SYSTEMTIME kFirstRun{2024, 3, 5, 1, 9, 0, 0, 0};
constexpr SYSTEMTIME kSecondRun{2024, 3, 6, 2, 10, 0, 0, 0};
const std::u16string kFirstStamp = u"20240301_090000";
const std::u16string kSecondStamp = u"20240302_100000";

class DeleteJob : public MainWindowMachine {
protected:
    TMainForm& form() { return *MainForm; }

    void EasyBackup(const SYSTEMTIME& time)
    {
        ui_.Clock().SetLocalTime(time);
        StartEasyBackup(form(), u"E:\\", form().Progress_File_Path_Lab, {1, 1, 1, 1, 1}, form().Progress_File_Path_Lab);
        ClosePanelIfShown();
        ASSERT_EQ(form().Idle, 1);
    }

    // Two Easy Backups: report.doc changed between them, `kept` (below the machine) alike in both.
    void TwoRuns(const std::string& kept, const std::string& content)
    {
        WriteText(Host("c/Data/report.doc"), "first version");
        WriteText(Host(kept), content);
        EasyBackup(kFirstRun);
        WriteText(Host("c/Data/report.doc"), "second version!");
        // The duplicate test compares modification times.
        const auto changed = Host("c/Data/report.doc");
        std::filesystem::last_write_time(changed, std::filesystem::last_write_time(changed) + std::chrono::hours(1));
        EasyBackup(kSecondRun);
    }

    void ClosePanelIfShown()
    {
        if (form().Progress_Pan->Visible()) {
            form().PB_Btn_LabClick(nullptr);
        }
    }

    // The OK button of the page; every box is answered with its left button (Yes) or its right
    // one (No) and its message recorded. The answer stays armed for the boxes of later calls.
    std::vector<std::u16string> RunOk(int page, bool yes = true)
    {
        boxes_.Answer(yes ? testsupport::BoxAnswers::Button::Left : testsupport::BoxAnswers::Button::Right);
        form().CurrentPage = page;
        RunPageOperation(form());
        ClosePanelIfShown();
        return boxes_.Messages();
    }

    std::u16string Text(int id) { return LookupText(*form().LangTable, id); }

    std::u16string PcEditText() { return u"E:  " + PcFolderName(); }

    std::filesystem::path DocumentRun(const enginetest::TempDrive& drive, const std::u16string& stamp)
    {
        return drive.Host(u"Harbex_Solo+\\" + PcFolderName() + u"\\Easy\\Document\\" + stamp);
    }

    void TickNode(ui::TTreeNode* node)
    {
        ToggleNodeCheck(node);
        PropagateNodeCheck(node);
    }

    // The PC chosen on the restore page, as the user picks it.
    void ChoosePcToRestore()
    {
        form().Res_PC_Sel_CBox->Items().Clear();
        form().Res_PC_Sel_CBox->Items().Add(PcEditText());
        form().Res_PC_Sel_CBox->SetItemIndex(0);
        form().Res_PC_Sel_CBoxChange(nullptr);
    }

    testsupport::BoxAnswers boxes_{ui_};
};

TEST_F(DeleteJob, FirstEasyRunGoesAfterTheCountdownAndTheSecondStillRestores)
{
    Open(1033);
    enginetest::TempDrive drive(u'E', 2);
    TwoRuns("c/Data/plan.doc", "unchanged");

    form().Del_PC_Show_Edit->SetText(PcEditText());
    BuildDeleteTree(form(), *form().DE_Tree, *form().Del_PC_Show_Edit, 1);
    ASSERT_EQ(form().DE_Tree->Items().TopCount(), 5);
    ui::TTreeNode* document = form().DE_Tree->Items().Top(0);
    ASSERT_EQ(document->Count(), 2);
    EXPECT_EQ(document->Item(0)->Text(), kFirstStamp);
    TickNode(document->Item(0));

    // The run keeps its other folders, so the history is not rewritten before the folder goes; the
    // prune after it is, and shows that the history's flushes are seen at all.
    std::atomic<bool> historyBeforeTheFolderWent = false;
    std::atomic<bool> historyAfterTheFolderWent = false;
    const testsupport::FlushSeam historyFlushes([&](int fd, testsupport::Flush) {
        if (!IsHistory(fd)) {
            return 0;
        }
        if (std::filesystem::exists(DocumentRun(drive, kFirstStamp))) {
            historyBeforeTheFolderWent = true;
        } else {
            historyAfterTheFolderWent = true;
        }
        return 0;
    });
    form().Menu_Del_EasyBtn_LabClick(nullptr);
    EXPECT_EQ(RunOk(7), std::vector<std::u16string>{Text(20102)});
    EXPECT_EQ(form().Idle, 0);
    EXPECT_EQ(form().MayClose, 0);
    EXPECT_TRUE(form().Del_HourGlass_Deleting_Img->Visible());
    EXPECT_EQ(ui::Screen->Cursor(), ui::crHourGlass);
    ui_.Advance(19000);
    EXPECT_TRUE(std::filesystem::exists(DocumentRun(drive, kFirstStamp)));
    EXPECT_EQ(form().EasyDeleteTreeFillStop, 1);
    ui_.Advance(1000);
    EXPECT_FALSE(std::filesystem::exists(DocumentRun(drive, kFirstStamp)));
    EXPECT_FALSE(historyBeforeTheFolderWent);
    EXPECT_TRUE(historyAfterTheFolderWent);
    EXPECT_TRUE(std::filesystem::exists(DocumentRun(drive, kSecondStamp)));
    EXPECT_EQ(form().Idle, 1);
    EXPECT_EQ(form().MayClose, 1);
    EXPECT_FALSE(form().DE_Timer->Enabled());
    EXPECT_FALSE(form().Del_HourGlass_Deleting_Img->Visible());
    EXPECT_EQ(ui::Screen->Cursor(), ui::crDefault);
    ASSERT_EQ(document->Count(), 1);
    EXPECT_EQ(document->Item(0)->Text(), kSecondStamp);

    form().Res_PC_Show_Edit->SetText(PcEditText());
    form().RE_Time_Sel_Show_Lab->SetHint(kSecondStamp);
    std::filesystem::create_directories(Host("c/Out"));
    form().RestoreToOriginal = 0;
    form().Res_Dest_Edit->SetText(u"C:\\Out");
    EXPECT_TRUE(RunOk(5).empty());
    std::map<std::string, std::string> restored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Host("c/Out"))) {
        if (entry.is_regular_file()) {
            restored[entry.path().filename().string()] = ReadText(entry.path());
        }
    }
    EXPECT_EQ(restored["report.doc"], "second version!");
    EXPECT_EQ(restored["plan.doc"], "unchanged");
}

// A file and a folder deleted inside a run from page 7 leave that run's accounting true: a restore of
// it gives back every file left and names no failure; a list that names files the run no longer
// holds is still reported. Plain copies and containers alike.
TEST_F(DeleteJob, ARunTrimmedOnTheDeletePageRestoresWhatItHoldsWithoutFailures)
{
    Open(1033);
    for (const BYTE encrypt : {0, 1}) {
        SCOPED_TRACE(encrypt != 0 ? "encoded" : "plain");
        enginetest::TempDrive drive(u'E', 2);
        std::filesystem::remove_all(Host("c/Data"));
        std::filesystem::remove_all(Host("c/Out"));
        const testsupport::FileTree kept = {{"report.doc", "report"}, {"Keep/c.doc", "kept folder"}};
        testsupport::WriteTree(Host("c/Data"), kept);
        testsupport::WriteTree(Host("c/Data"), {{"plan.doc", "deleted file"}, {"Old/a.doc", "in a deleted folder"}});
        form().EncryptBackup = encrypt;
        EasyBackup(kFirstRun);
        form().EncryptBackup = 0;
        const std::filesystem::path oriSize = DocumentRun(drive, kFirstStamp) / "OriSize.ini";
        const std::string whole = ReadText(oriSize);

        form().Del_PC_Show_Edit->SetText(PcEditText());
        BuildDeleteTree(form(), *form().DE_Tree, *form().Del_PC_Show_Edit, 1);
        ui::TTreeNode* data = form().DE_Tree->Items().Top(0)->Item(0);
        for (const char16_t* caption : {u"C", u"Data"}) {
            data->Expand(false);
            data = data->getFirstChild();
            ASSERT_NE(data, nullptr);
            ASSERT_EQ(data->Text(), caption);
        }
        data->Expand(false);
        const std::u16string suffix = encrypt != 0 ? u".vemoen" : u"";
        for (int i = 0; i < data->Count(); ++i) {
            if (data->Item(i)->Text() == u"plan.doc" + suffix || data->Item(i)->Text() == u"Old") {
                TickNode(data->Item(i));
            }
        }
        form().Menu_Del_EasyBtn_LabClick(nullptr);
        EXPECT_EQ(RunOk(7), std::vector<std::u16string>{Text(20102)});
        ui_.Advance(20000);
        EXPECT_FALSE(std::filesystem::exists(DocumentRun(drive, kFirstStamp) / "C/Data/Old"));

        form().Res_PC_Show_Edit->SetText(PcEditText());
        form().RE_Time_Sel_Show_Lab->SetHint(kFirstStamp);
        std::filesystem::create_directories(Host("c/Out"));
        form().RestoreToOriginal = 0;
        form().Res_Dest_Edit->SetText(u"C:\\Out");
        EXPECT_TRUE(RunOk(5).empty());
        EXPECT_EQ(form().FailedFiles->Count(), 0);
        const std::string out = "c/Out/" + platform::ToUtf8(kFirstStamp) + "/C/Data";
        EXPECT_EQ(testsupport::ReadTree(Host(out)), kept);

        // The list as it was before the delete names two files the run no longer holds.
        testsupport::WriteText(oriSize, whole);
        std::filesystem::remove_all(Host("c/Out"));
        std::filesystem::create_directories(Host("c/Out"));
        EXPECT_TRUE(RunOk(5).empty());
        std::vector<std::u16string> failed = form().FailedFiles->Lines();
        std::sort(failed.begin(), failed.end());
        const std::u16string run = drive.Path(u"Harbex_Solo+\\" + PcFolderName() + u"\\Easy\\Document\\" + kFirstStamp);
        EXPECT_EQ(failed, (std::vector<std::u16string>{run + u"\\C\\Data\\Old\\a.doc" + suffix + u"     ErrorCode : 2",
                                                       run + u"\\C\\Data\\plan.doc" + suffix + u"     ErrorCode : 2"}));
        EXPECT_EQ(testsupport::ReadTree(Host(out)), kept);
    }
}

// Another instance's job holds E: when the countdown ends: the delete is refused with the busy
// message and the run stays.
TEST_F(DeleteJob, DeleteWaitsForNoOtherJobOnTheDrive)
{
    Open(1033);
    enginetest::TempDrive drive(u'E', 2);
    WriteText(Host("c/Data/report.doc"), "first version");
    EasyBackup(kFirstRun);
    form().Del_PC_Show_Edit->SetText(PcEditText());
    BuildDeleteTree(form(), *form().DE_Tree, *form().Del_PC_Show_Edit, 1);
    TickNode(form().DE_Tree->Items().Top(0)->Item(0));
    form().Menu_Del_EasyBtn_LabClick(nullptr);
    const platform::DriveJobLock other(u"E:\\");
    ASSERT_EQ(other.error(), 0u);
    EXPECT_EQ(RunOk(7), std::vector<std::u16string>{Text(20102)});
    boxes_.Forget();
    ui_.Advance(20000);
    EXPECT_EQ(boxes_.Messages(), std::vector<std::u16string>{Text(20210)});
    EXPECT_TRUE(std::filesystem::exists(DocumentRun(drive, kFirstStamp)));
    EXPECT_EQ(form().Idle, 1);
    EXPECT_EQ(form().MayClose, 1);
}

TEST_F(DeleteJob, RefusedOrDeclinedDeleteLeavesThePageAtOnce)
{
    Open(1033);
    enginetest::TempDrive drive(u'E', 2);
    const std::u16string manual = u"Harbex_Solo+\\" + PcFolderName() + u"\\Manual\\";
    WriteText(drive.Host(manual + kFirstStamp + u"\\C\\Data\\a.txt"), "a");
    testsupport::WriteFinishedRunLists(drive.Host(manual + kFirstStamp));
    form().Del_PC_Show_Edit->SetText(PcEditText());
    BuildDeleteTree(form(), *form().DM_Tree, *form().Del_PC_Show_Edit, 2);
    ASSERT_EQ(form().DM_Tree->Items().TopCount(), 1);
    form().Menu_Del_ManualBtn_LabClick(nullptr);

    EXPECT_EQ(RunOk(8), std::vector<std::u16string>{Text(20107)});
    EXPECT_EQ(form().Idle, 1);

    TickNode(form().DM_Tree->Items().Top(0)->Item(0));
    EXPECT_EQ(RunOk(8, false), std::vector<std::u16string>{Text(20102)});
    EXPECT_EQ(form().Idle, 1);
    EXPECT_FALSE(form().DM_Timer->Enabled());
    EXPECT_EQ(form().MayClose, 1);
    ui_.Advance(30000);
    EXPECT_TRUE(std::filesystem::exists(drive.Host(manual + kFirstStamp)));
}

TEST_F(DeleteJob, ChangingThePcRebuildsBothTreesOnceNoFillRuns)
{
    Open(1033);
    form().Del_PC_Sel_CBox->Items().Add(u"E:  " + PcFolderName());
    form().Del_PC_Sel_CBox->SetItemIndex(0);
    form().Del_PC_Sel_CBoxChange(nullptr);
    EXPECT_EQ(form().Del_PC_Show_Edit->Text(), PcEditText());
    EXPECT_EQ(form().EasyDeleteTreeFillStop, 1);
    EXPECT_EQ(form().ManualDeleteTreeFillStop, 1);

    form().ContentFillIdle = 0;
    ui_.Advance(3000);
    EXPECT_TRUE(form().TreeExpandTimer_DE->Enabled());
    EXPECT_TRUE(form().TreeExpandTimer_DM->Enabled());
    form().ContentFillIdle = 1;
    ui_.Advance(1000);
    EXPECT_FALSE(form().TreeExpandTimer_DE->Enabled());
    EXPECT_FALSE(form().TreeExpandTimer_DM->Enabled());
    EXPECT_EQ(form().DE_Tree->Items().TopCount(), 5);
    EXPECT_EQ(form().DM_Tree->Items().TopCount(), 1);
    EXPECT_EQ(form().EasyDeleteTreeFillStop, 0);
}

// Easy runs on E: of a document and a picture, each changed in every run, so that every run spans
// both folders; the runs ticked on page 7 in every folder, and the delete refused: the folder of the
// first run's document made so that nothing in it can be removed, or the drive refusing the flush of
// the history that the delete rewrites before anything goes (then nothing is removed). The delete
// fails with its box, and every run still on the drive keeps its date, already while the box shows
// (a program ended there leaves no run undated): the restore page shows the latest, and the first
// run, where the delete failed, restores whole.
TEST_F(DeleteJob, AnEasyDeleteThatFailsKeepsTheDateOfEveryRunLeft)
{
    constexpr SYSTEMTIME kThirdRun{2024, 3, 0, 3, 11, 0, 0, 0};
    const std::u16string thirdStamp = u"20240303_110000";
    const std::vector<SYSTEMTIME> threeRuns = {kFirstRun, kSecondRun, kThirdRun};
    const std::vector<std::u16string> everyRun = {kFirstStamp, kSecondStamp, thirdStamp};
    struct HistoryFlush {
        int error;
        WriteBack writeBack;
    };
    struct Case {
        const char* name;
        std::vector<SYSTEMTIME> runs;
        std::vector<std::u16string> ticked;
        // Without it, the first run's document folder refuses.
        std::optional<HistoryFlush> refused;
    } const cases[] = {
        {"the one run", {kFirstRun}, {kFirstStamp}, {}},
        {"every one of three runs", threeRuns, everyRun, {}},
        {"the first of three runs", threeRuns, {kFirstStamp}, {}},
        {"the first and the last of three runs", threeRuns, {kFirstStamp, thirdStamp}, {}},
        {"every one of three runs, the history's flush refused", threeRuns, everyRun,
         HistoryFlush{EIO, WriteBack::Skipped}},
        {"the first of three runs, the history's flush refused",
         threeRuns,
         {kFirstStamp},
         HistoryFlush{ENOSPC, WriteBack::Skipped}},
        {"every one of three runs, the history's flush refused after its write-back", threeRuns, everyRun,
         HistoryFlush{ENOSPC, WriteBack::Done}},
        {"the first of three runs, the history's flush refused after its write-back",
         threeRuns,
         {kFirstStamp},
         HistoryFlush{EIO, WriteBack::Done}},
    };
    Open(1033);
    const std::u16string easy = u"E:\\Harbex_Solo+\\" + PcFolderName() + u"\\Easy";
    const auto datedRuns = [&easy] {
        lists::TStringList history;
        std::vector<std::u16string> dated;
        if (!history.LoadFromFile(easy + u"\\BacTimeRec.ini")) {
            return dated;
        }
        for (const std::u16string& line : history.Lines()) {
            dated.push_back(RunStampOfDateTimeNumber(line));
        }
        return dated;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enginetest::TempDrive drive(u'E', 2);
        std::filesystem::remove_all(Host("c/Data"));
        std::filesystem::remove_all(Host("c/Out"));
        const testsupport::FileTree first = {{"report.doc", "report 0"}, {"photo.jpg", "photo 0"}};
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            const std::string version = std::to_string(i);
            testsupport::WriteTree(Host("c/Data"),
                                   {{"report.doc", "report " + version}, {"photo.jpg", "photo " + version}});
            for (const char* name : {"c/Data/report.doc", "c/Data/photo.jpg"}) {
                std::filesystem::last_write_time(Host(name), std::filesystem::file_time_type::clock::now() +
                                                                 std::chrono::hours(static_cast<int>(i)));
            }
            EasyBackup(c.runs[i]);
        }
        form().Res_PC_Show_Edit->SetText(PcEditText());
        form().Del_PC_Show_Edit->SetText(PcEditText());
        BuildDeleteTree(form(), *form().DE_Tree, *form().Del_PC_Show_Edit, 1);
        for (int i = 0; i < form().DE_Tree->Items().TopCount(); ++i) {
            ui::TTreeNode* category = form().DE_Tree->Items().Top(i);
            for (int j = 0; j < category->Count(); ++j) {
                if (std::ranges::find(c.ticked, category->Item(j)->Text()) != c.ticked.end()) {
                    TickNode(category->Item(j));
                }
            }
        }
        // The runs as they are, the history aside.
        const auto runFiles = [&drive] {
            auto files = testsupport::SnapshotTree(drive.Host(u"Harbex_Solo+\\" + PcFolderName() + u"\\Easy"));
            files.erase("BacTimeRec.ini");
            return files;
        };
        const auto before = runFiles();
        std::vector<std::u16string> datedAtTheBox;
        boxes_.LookAtEachBox([&] { datedAtTheBox = datedRuns(); });
        {
            std::optional<testsupport::ReadOnlyFolder> kept;
            std::optional<HistoryFlushRefusal> refusal;
            if (c.refused) {
                refusal.emplace(c.refused->error, c.refused->writeBack);
            } else {
                kept.emplace(DocumentRun(drive, kFirstStamp) / "C/Data");
                ASSERT_TRUE(kept->Set()) << "a folder cannot be made read-only here";
            }
            form().Menu_Del_EasyBtn_LabClick(nullptr);
            RunOk(7);
            ui_.Advance(20000);
            if (refusal) {
                EXPECT_GT(refusal->Refused(), 0) << "the history's flush was refused";
                EXPECT_EQ(runFiles(), before) << "nothing is removed";
            }
        }
        boxes_.LookAtEachBox({});
        EXPECT_EQ(boxes_.Messages(), (std::vector<std::u16string>{Text(20102), Text(20138)}));

        std::vector<std::u16string> onDrive;
        for (const std::u16string& stamp : {kFirstStamp, kSecondStamp, thirdStamp}) {
            if (EasyRunOnDrive(easy, stamp)) {
                onDrive.push_back(stamp);
            }
        }
        ASSERT_FALSE(onDrive.empty());
        EXPECT_EQ(datedRuns(), onDrive) << "every run still there, in date order, and no other";
        EXPECT_EQ(datedAtTheBox, onDrive) << "dated before the failure is shown";
        EXPECT_EQ(form().RE_Time_Sel_Show_Lab->Hint(), onDrive.back());

        form().RE_Time_Sel_Show_Lab->SetHint(kFirstStamp);
        std::filesystem::create_directories(Host("c/Out"));
        form().RestoreToOriginal = 0;
        form().Res_Dest_Edit->SetText(u"C:\\Out");
        form().EasyRestoreCategories = {1, 1, 1, 1, 1};
        EXPECT_TRUE(RunOk(5).empty());
        EXPECT_EQ(form().FailedFiles->Lines(), std::vector<std::u16string>{});
        EXPECT_EQ(testsupport::ReadTree(Host("c/Out/" + platform::ToUtf8(kFirstStamp) + "/C/Data")), first);
    }
}

// Two Easy runs on E: of a document, a song, a mail and a picture, the restore page on the latest run,
// its rows shown (Update pressed) or not; the document, song and mail of both runs ticked on page 7
// and deleted, in full or failing at the first run's document once the second's went. Either way
// shown rows show what the drive now holds, as Update shows it, without the user pressing it, and
// rows not shown stay empty: a delete fills no rows the user did not ask for.
TEST_F(DeleteJob, TheRestoreRowsShowWhatADeleteLeftWhetherItFailedOrNot)
{
    struct Case {
        const char* name;
        bool firstDocumentKept;
        bool rowsShown;
        std::vector<int> boxes;
    } const cases[] = {
        {"failed", true, true, {20102, 20138}},
        {"done", false, true, {20102}},
        {"failed, rows not shown", true, false, {20102, 20138}},
        {"done, rows not shown", false, false, {20102}},
    };
    const auto rows = [this] {
        const TMainForm& f = form();
        std::vector<std::u16string> captions;
        for (const TLabel* label :
             {f.RE_Info_Size_Doc_Lab, f.RE_Info_Time_Doc_Lab, f.RE_Info_Size_Gra_Lab, f.RE_Info_Time_Gra_Lab,
              f.RE_Info_Size_Aud_Lab, f.RE_Info_Time_Aud_Lab, f.RE_Info_Size_Vid_Lab, f.RE_Info_Time_Vid_Lab,
              f.RE_Info_Size_Mai_Lab, f.RE_Info_Time_Mai_Lab, f.RE_Info_Size_Oth_Lab, f.RE_Info_Time_Oth_Lab}) {
            captions.push_back(label->Caption());
        }
        return captions;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(1033);
        enginetest::TempDrive drive(u'E', 2);
        std::filesystem::remove_all(Host("c/Data"));
        testsupport::WriteTree(Host("c/Data"), {{"song.mp3", "song"}, {"mail.eml", "mail"}, {"photo.jpg", "photo"}});
        TwoRuns("c/Data/plan.doc", "unchanged");
        ChoosePcToRestore();
        const std::vector<std::u16string> notShown(12);
        ASSERT_EQ(rows(), notShown) << "Update not pressed";
        if (c.rowsShown) {
            form().RE_Renew_Btn_LabClick(nullptr);
            ASSERT_NE(form().RE_Info_Size_Doc_Lab->Caption(), u"0.0 Bytes");
        }
        ASSERT_EQ(form().RE_Time_Sel_Show_Lab->Hint(), kSecondStamp);

        form().Del_PC_Show_Edit->SetText(PcEditText());
        BuildDeleteTree(form(), *form().DE_Tree, *form().Del_PC_Show_Edit, 1);
        for (const int categoryIndex : {0, 2, 4}) {
            ui::TTreeNode* category = form().DE_Tree->Items().Top(categoryIndex);
            for (int j = 0; j < category->Count(); ++j) {
                TickNode(category->Item(j));
            }
        }
        {
            std::optional<testsupport::ReadOnlyFolder> kept;
            if (c.firstDocumentKept) {
                kept.emplace(DocumentRun(drive, kFirstStamp) / "C/Data");
                ASSERT_TRUE(kept->Set()) << "a folder cannot be made read-only here";
            }
            form().Menu_Del_EasyBtn_LabClick(nullptr);
            RunOk(7);
            ui_.Advance(20000);
        }
        std::vector<std::u16string> boxes;
        for (const int id : c.boxes) {
            boxes.push_back(Text(id));
        }
        EXPECT_EQ(boxes_.Messages(), boxes);
        ASSERT_FALSE(std::filesystem::exists(DocumentRun(drive, kSecondStamp)));
        EXPECT_EQ(form().RE_Time_Sel_Show_Lab->Hint(), kSecondStamp);
        if (!c.rowsShown) {
            EXPECT_EQ(rows(), notShown);
            Close();
            continue;
        }
        EXPECT_EQ(form().RE_Info_Size_Doc_Lab->Caption(), u"0.0 Bytes");
        const std::vector<std::u16string> shown = rows();
        form().RE_Renew_Btn_LabClick(nullptr);
        EXPECT_EQ(shown, rows()) << "the rows as Update shows them";
        Close();
    }
}

enum class Cut { Killed, Swapped };

// Two Easy Backups onto E: (a document and a picture, so the first run spans category folders), then the first run
// deleted from page 7, cut as its `at`th flush begins: the process killed there (a kill at any other instant leaves on
// the disk, or in its cache, what the flush after it would flush), or another disk mounted over E:. At the next start
// the history names only runs whose folders are there, the restore page shows the latest of them, and a restore of the
// first run's date, once its folders are gone, fails with each of them listed.
class CutDelete : public DeleteJob {
protected:
    // The first run ticked in every category of the delete page, and the delete confirmed.
    void ConfirmDeleteOfFirstRun()
    {
        form().Del_PC_Show_Edit->SetText(PcEditText());
        BuildDeleteTree(form(), *form().DE_Tree, *form().Del_PC_Show_Edit, 1);
        int ticked = 0;
        for (int i = 0; i < form().DE_Tree->Items().TopCount(); ++i) {
            ui::TTreeNode* category = form().DE_Tree->Items().Top(i);
            for (int j = 0; j < category->Count(); ++j) {
                if (category->Item(j)->Text() == kFirstStamp) {
                    TickNode(category->Item(j));
                    ++ticked;
                }
            }
        }
        ASSERT_GT(ticked, 1) << "the first run spans category folders";
        form().Menu_Del_EasyBtn_LabClick(nullptr);
        RunOk(7);
    }

    // The countdown and the delete in a child process, killed as the flush begins. False when the
    // delete ended before it.
    bool KilledAt(int at)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            const FlushCut cut(at, [] { ::kill(::getpid(), SIGKILL); });
            ui_.Advance(20000);
            ::_exit(0);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
                    (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
            << "the delete ends or is killed, nothing else";
        return WIFSIGNALED(status);
    }

    // The countdown and the delete, with an empty disk mounted over E: as the flush begins; nothing
    // may be written on it. False when the delete ended before it.
    bool SwappedAt(int at, const enginetest::TempDrive& drive, bool& mounted)
    {
        std::optional<testsupport::BindMount> over;
        {
            const FlushCut cut(at, [&] { over.emplace(testsupport::BindMount::Empty{}, drive.Host().string()); });
            ui_.Advance(20000);
        }
        mounted = !over || over->Mounted();
        if (over && mounted) {
            EXPECT_TRUE(std::filesystem::is_empty(drive.Host())) << "nothing is written where the drive was";
        }
        return over.has_value();
    }

    // What the next start shows: the history names runs that are there and the page the latest;
    // the first run's date, once its folders are gone, restores nothing and says so.
    void ExpectOnlyRunsThatAreThere()
    {
        const std::u16string easy = u"E:\\Harbex_Solo+\\" + PcFolderName() + u"\\Easy";
        lists::TStringList history;
        ASSERT_TRUE(history.LoadFromFile(easy + u"\\BacTimeRec.ini"));
        ASSERT_GT(history.Count(), 0);
        for (const std::u16string& line : history.Lines()) {
            EXPECT_TRUE(EasyRunOnDrive(easy, RunStampOfDateTimeNumber(line))) << "a run that is gone is named";
        }
        ChoosePcToRestore();
        EXPECT_EQ(form().RE_Time_Sel_Show_Lab->Hint(), kSecondStamp);
        if (EasyRunOnDrive(easy, kFirstStamp)) {
            return;
        }
        // The date as the page showed it before the delete.
        form().RE_Time_Sel_Show_Lab->SetHint(kFirstStamp);
        std::filesystem::create_directories(Host("c/Out"));
        form().RestoreToOriginal = 0;
        form().Res_Dest_Edit->SetText(u"C:\\Out");
        form().EasyRestoreCategories = {1, 1, 1, 1, 1};
        RunOk(5);
        std::vector<std::u16string> lines;
        for (const char16_t* category : {u"Document", u"Graphic", u"Audio", u"Video", u"Mail"}) {
            lines.push_back(easy + u"\\" + category + u"\\" + kFirstStamp + u"     ErrorCode : 3");
        }
        EXPECT_EQ(form().FailedFiles->Lines(), lines);
        EXPECT_EQ(form().FileInfo_Complete_Num_Lab->Caption(), u"0");
        EXPECT_EQ(form().FileInfo_Fail_Num_Lab->Caption(), u"5");
        EXPECT_TRUE(std::filesystem::is_empty(Host("c/Out")));
    }
};

TEST_F(CutDelete, AnEasyDeleteCutAtAnyFlushNeverLeavesTheDateOfAGoneRun)
{
    enginetest::TempDrive drive(u'E', 2);
    Open(1033);
    TwoRuns("c/Data/photo.jpg", "picture");
    Close();
    const std::filesystem::path saved = Host("saved-drive");
    std::filesystem::copy(drive.Host(), saved, std::filesystem::copy_options::recursive);
    for (const Cut cut : {Cut::Killed, Cut::Swapped}) {
        int cuts = 0;
        for (int at = 1;; ++at) {
            SCOPED_TRACE(std::string(cut == Cut::Killed ? "killed" : "swapped") + " at flush " + std::to_string(at));
            for (const auto& entry : std::filesystem::directory_iterator(drive.Host())) {
                std::filesystem::remove_all(entry.path());
            }
            std::filesystem::copy(saved, drive.Host(), std::filesystem::copy_options::recursive);
            std::filesystem::remove_all(Host("c/Out"));
            Open(1033);
            ConfirmDeleteOfFirstRun();
            bool mounted = true;
            const bool cutThere = cut == Cut::Killed ? KilledAt(at) : SwappedAt(at, drive, mounted);
            Close();
            if (!mounted) {
                GTEST_SKIP() << "a disk cannot be mounted here (not root)";
            }
            if (!cutThere) {
                break;
            }
            ++cuts;
            Open(1033);
            ExpectOnlyRunsThatAreThere();
            Close();
        }
        EXPECT_GE(cuts, 3) << "the history before, each category, the history after";
    }
}

}  // namespace
