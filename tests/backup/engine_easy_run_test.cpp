/*
 * Runs complete Easy Backups through StartEasyBackup on a simulated machine whose clock is set to
 * the test's run time. Each test then checks what lands on E:. That covers the per-category run
 * folders named by the clock's stamp, each folder's OriSize.ini of copy paths and sizes, the
 * FileList_Repeat.ini of references to earlier copies, and the history BacTimeRec.ini of run
 * times. It also checks file modes, encrypted containers, and the form's completed and failed
 * lists. Tests that act in the middle of a run do so through DuringRun callbacks, which are called
 * while the job is in progress.
 */
#include "backup/base/SettingsPaths.h"
#include "backup/engine/Container.h"
#include "backup/window/jobs/ProgressPanel.h"
#include "backup/window/jobs/StartersBackup.h"
#include "backup/window/jobs/WindowJob.h"

#include "engine_easy_machine.h"
#include "platform/clock.h"
#include "platform/sim/sim_state.h"
#include "tests/core/engine_fixture.h"
#include "tests/support/box_answers.h"
#include "tests/support/file_tree.h"
#include "tests/support/machine_profile.h"
#include "ui/controls/label.h"
#include "ui/controls/list_view.h"
#include "ui/controls/timer.h"

#include <functional>

namespace {

using easytest::EasyMachine;
using easytest::kRunStamp;

const std::string kEasyOnE = "E:\\Harbex_Solo+\\HOMEPCAlice61\\Easy\\";
using testsupport::kInterruptMarker;
// Host-side path of the run-time history on the simulated E: drive.
const std::string kHistory = "e/Harbex_Solo+/HOMEPCAlice61/Easy/BacTimeRec.ini";
using enginetest::kEveryCategory;

class EasyRun : public EasyMachine {
protected:
    void SetUp() override
    {
        EasyMachine::SetUp();
        Open(1033);
        // The first run of each test therefore takes kRunStamp as its folder stamp.
        ui_.Clock().SetLocalTime(easytest::kRunTime);
    }

    TMainForm& form() { return *MainForm; }

    // The program's entry for an Easy Backup to E:, then the result panel closed.
    void Run(const PerEasyCategory<BYTE>& categories, BYTE encrypt = 0)
    {
        form().EncryptBackup = encrypt;
        StartEasyBackup(form(), u"E:\\", form().Progress_File_Path_Lab, categories, form().Progress_File_Path_Lab);
        CloseProgressPanel(form());
    }

    // Converts the list to UTF-8 so it can be compared with plain string vectors.
    std::vector<std::string> Lines(const lists::TStringList& list)
    {
        std::vector<std::string> lines;
        for (const auto& line : list.Lines()) {
            lines.push_back(platform::ToUtf8(line));
        }
        return lines;
    }
};

TEST_F(EasyRun, CopiesTheSelectedCategoriesIntoRunFoldersNamedByTheClock)
{
    Run(kEveryCategory);

    const std::string doc = kEasyOnE + "Document\\" + kRunStamp + "\\C\\";
    // Each OriSize.ini line is the copy's full Windows path, three spaces, and the source size in
    // bytes.
    EXPECT_EQ(
        ReadFile(RunFolder("e", "Document") + "/OriSize.ini"),
        ListFileBytes({doc + "Users\\Alice\\Desktop\\report.doc   10", doc + "Users\\Alice\\Documents\\letter.txt   20",
                       doc + "Data\\Old\\program files\\e.doc   80", doc + "Data\\plan.doc   60",
                       doc + "Elsewhere\\linked.doc   1000"}));
    EXPECT_EQ(ReadFile(RunFolder("e", "Audio") + "/OriSize.ini"),
              ListFileBytes({kEasyOnE + "Audio\\" + kRunStamp + "\\C\\Users\\Alice\\Desktop\\song.mp3   5",
                             kEasyOnE + "Audio\\" + kRunStamp + "\\C\\Users\\Alice\\Music\\tune.mp3   40"}));
    EXPECT_EQ(
        ReadFile(RunFolder("e", "Mail") + "/OriSize.ini"),
        ListFileBytes({kEasyOnE + "Mail\\" + kRunStamp + "\\C\\Users\\Alice\\AppData\\Local\\Mail\\box.pst   100"}));
    // A first run has no earlier copies to refer to, so every category's repeat list is empty.
    for (const char* category : {"Document", "Graphic", "Audio", "Video", "Mail"}) {
        EXPECT_EQ(ReadFile(RunFolder("e", category) + "/FileList_Repeat.ini"), ListFileBytes({})) << category;
    }
    EXPECT_EQ(ReadFile(RunFolder("e", "Document") + "/C/Data/plan.doc"), std::string(60, 'x'));
    EXPECT_EQ(ReadFile(RunFolder("e", "Video") + "/C/Users/Alice/Videos/clip.avi"), std::string(50, 'x'));
    // Passed over: the local application data's documents, other files, system entries, excluded
    // folders and the link.
    for (const char* absent : {"C/Users/Alice/AppData/Local/cache.doc", "C/Data/sys.doc", "C/Data/setup.exe",
                               "C/Data/link", "C/Windows", "C/Data/WINDOWS", "C/Data/Program Files"}) {
        EXPECT_FALSE(std::filesystem::exists(Host(RunFolder("e", "Document") + "/" + absent))) << absent;
    }
    // 10 = 5 documents + 2 audio files + 1 mail file + 1 video + 1 picture.
    EXPECT_EQ(form().CompletedFiles->Count(), 10);
    EXPECT_EQ(form().FailedFiles->Count(), 0);
    EXPECT_EQ(form().JobDoneBytes, form().JobTotalBytes);
    // One history line per finished run: the run time as a number.
    EXPECT_EQ(ReadFile(kHistory), ListFileBytes({"40607.5882986111"}));
    // A run that reaches its end removes the interrupt marker.
    EXPECT_FALSE(std::filesystem::exists(Host(kInterruptMarker)));
}

// The category walk's folders on the drive take the modes of the folders they stand for, and its
// files their own bits; the drive's own folders stay as they are made for every run.
TEST_F(EasyRun, FoldersAndFilesOnTheDriveKeepTheModesOfWhatTheyStandFor)
{
    // Only the permission bits (07777) are compared, not the file type.
    const auto modeOf = [](const std::filesystem::path& path) {
        return static_cast<unsigned>(std::filesystem::status(path).permissions()) & 07777;
    };
    std::filesystem::permissions(Host("c/Users/Alice/Documents/letter.txt"), std::filesystem::perms(0600));
    std::filesystem::permissions(Host("c/Users/Alice/Documents"), std::filesystem::perms(0700));
    std::filesystem::permissions(Host("c/Data"), std::filesystem::perms(0750));
    // A folder made with the default mode, as the drive's own folders are.
    const unsigned runMode = [&] {
        std::filesystem::create_directories(Host("e/other"));
        return modeOf(Host("e/other"));
    }();
    Run(kEveryCategory);
    const std::string run = RunFolder("e", "Document");
    EXPECT_EQ(modeOf(Host(run + "/C/Users/Alice/Documents/letter.txt")), 0600u);
    EXPECT_EQ(modeOf(Host(run + "/C/Users/Alice/Documents")), 0700u);
    EXPECT_EQ(modeOf(Host(run + "/C/Data")), 0750u);
    EXPECT_EQ(modeOf(Host(run)), runMode);
}

TEST_F(EasyRun, OnlyThePictureFolderIsMadeWhenOnlyPicturesAreSelected)
{
    // Only the second category, the one stored in the Graphic folder, is selected.
    Run({0, 1, 0, 0, 0});
    std::vector<std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(Host("e/Harbex_Solo+/HOMEPCAlice61/Easy"))) {
        made.push_back(entry.path().filename().string());
    }
    std::sort(made.begin(), made.end());
    // Unselected categories get no folder at all, not even an empty one.
    EXPECT_EQ(made, (std::vector<std::string>{"BacTimeRec.ini", "Graphic"}));
    EXPECT_EQ(Lines(*form().CompletedFiles), std::vector<std::string>{"C:\\Users\\Alice\\Pictures\\cat.jpg"});
    EXPECT_EQ(form().JobDoneBytes, form().JobTotalBytes) << "files passed over still move the bar";
}

TEST_F(EasyRun, ASecondRunRefersToUnchangedFilesAndCopiesChangedOnes)
{
    Run({1, 0, 0, 0, 0});
    // Made read-only so the second run has to clear the bit before it can append (checked at the
    // end).
    ASSERT_TRUE(SetFileAttributesW(u"E:\\Harbex_Solo+\\HOMEPCAlice61\\Easy\\BacTimeRec.ini", FILE_ATTRIBUTE_READONLY));
    // One hour in milliseconds, so the second run is stamped 15:07:09 instead of 14:07:09.
    ui_.Clock().Advance(3600 * 1000);
    // plan.doc grows to 61 bytes and gets the clock's current write time, so it counts as changed.
    testsupport::WriteText(Host("c/Data/plan.doc"), std::string(61, 'y'));
    FILETIME later;
    GetSystemTimeAsFileTime(&later);
    HANDLE file = CreateFileW(u"C:\\Data\\plan.doc", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(file, nullptr, nullptr, &later);
    CloseHandle(file);

    Run({1, 0, 0, 0, 0});
    const std::string second = "20110305_150709";
    const std::string first = kEasyOnE.substr(3) + "Document\\" + kRunStamp + "\\C\\";
    // The four unchanged documents are referred to by their first-run copies, without a drive. The
    // changed plan.doc is not among them.
    EXPECT_EQ(ReadFile(RunFolder("e", "Document", second) + "/FileList_Repeat.ini"),
              ListFileBytes({first + "Users\\Alice\\Desktop\\report.doc", first + "Users\\Alice\\Documents\\letter.txt",
                             first + "Data\\Old\\program files\\e.doc", first + "Elsewhere\\linked.doc"}));
    const std::string doc = kEasyOnE + "Document\\" + second + "\\C\\";
    // OriSize.ini still lists all five files under the second run's paths, with plan.doc's new
    // size of 61.
    EXPECT_EQ(
        ReadFile(RunFolder("e", "Document", second) + "/OriSize.ini"),
        ListFileBytes({doc + "Users\\Alice\\Desktop\\report.doc   10", doc + "Users\\Alice\\Documents\\letter.txt   20",
                       doc + "Data\\Old\\program files\\e.doc   80", doc + "Data\\plan.doc   61",
                       doc + "Elsewhere\\linked.doc   1000"}));
    const std::string secondRun = RunFolder("e", "Document", second);
    // An unchanged file gets no copy, but the folder that would hold it is still made.
    EXPECT_FALSE(std::filesystem::exists(Host(secondRun + "/C/Users/Alice/Desktop/report.doc")));
    EXPECT_TRUE(std::filesystem::is_directory(Host(RunFolder("e", "Document", second) + "/C/Users/Alice/Desktop")));
    EXPECT_EQ(ReadFile(RunFolder("e", "Document", second) + "/C/Data/plan.doc"), std::string(61, 'y'));
    // Five done: four references and one fresh copy.
    EXPECT_EQ(form().CompletedFiles->Count(), 5);
    // The read-only history lost its read-only bit and gained the second run.
    EXPECT_EQ(ReadFile(kHistory), ListFileBytes({"40607.5882986111", "40607.6299652778"}));
    EXPECT_EQ(GetFileAttributesW(u"E:\\Harbex_Solo+\\HOMEPCAlice61\\Easy\\BacTimeRec.ini") & FILE_ATTRIBUTE_READONLY,
              0u);
}

// A second run started in the same second as the first gets folders of its own, a second later, in
// every category, so that its cancel or clean-up never reaches the first run.
TEST_F(EasyRun, ARunInTheSameSecondAsTheLastOneLeavesItWhole)
{
    // The clock is not advanced, so both runs start in the same second.
    Run({1, 0, 0, 0, 0});
    const std::string first = ReadFile(RunFolder("e", "Document") + "/C/Data/plan.doc");
    testsupport::WriteText(Host("c/Data/plan.doc"), std::string(61, 'y'));

    Run({1, 1, 0, 0, 0});

    // The clock's stamp plus one second.
    const std::string second = "20110305_140710";
    EXPECT_EQ(ReadFile(RunFolder("e", "Document") + "/C/Data/plan.doc"), first);
    EXPECT_EQ(ReadFile(RunFolder("e", "Document", second) + "/C/Data/plan.doc"), std::string(61, 'y'));
    // Graphic had no folder under the first stamp, yet it also moves to the later one. The stamp
    // is chosen once for the whole run.
    EXPECT_TRUE(std::filesystem::exists(Host(RunFolder("e", "Graphic", second))));
    EXPECT_FALSE(std::filesystem::exists(Host(RunFolder("e", "Graphic"))));
    // The second history line is one second after the first.
    EXPECT_EQ(ReadFile(kHistory), ListFileBytes({"40607.5882986111", "40607.5883101852"}));
}

TEST_F(EasyRun, EncryptionWritesContainersThatDecodeToTheSource)
{
    // Only the last category (Mail) is selected, with encryption on.
    Run({0, 0, 0, 0, 1}, 1);
    // The container is the source's name with ".vemoen" appended.
    const std::string container = RunFolder("e", "Mail") + "/C/Users/Alice/AppData/Local/Mail/box.pst.vemoen";
    // The listed size is the source's 100 bytes, under the container's name.
    EXPECT_EQ(ReadFile(RunFolder("e", "Mail") + "/OriSize.ini"),
              ListFileBytes(
                  {kEasyOnE + "Mail\\" + kRunStamp + "\\C\\Users\\Alice\\AppData\\Local\\Mail\\box.pst.vemoen   100"}));
    ASSERT_TRUE(std::filesystem::exists(Host(container)));
    EXPECT_NE(ReadFile(container), std::string(100, 'x'));
    const std::u16string copy = u"E:\\Harbex_Solo+\\HOMEPCAlice61\\Easy\\Mail\\" + platform::FromUtf8(kRunStamp) +
                                u"\\C\\Users\\Alice\\AppData\\Local\\Mail\\box.pst";
    const std::string pass = platform::ToAnsi(CONTAINER_PASS);
    // Decoding with the program's container pass, converted to ANSI, returns 0 and writes the
    // plain file elsewhere on E:.
    ASSERT_EQ(DecodeContainerFile(WindowJob::OfWindow(), copy + u".vemoen", u"E:\\decoded.pst", pass, nullptr), 0u);
    EXPECT_EQ(ReadFile("e/decoded.pst"), std::string(100, 'x'));
}

// Cancelled with the Cancel button after the first copied file: no run folder, list file, history
// line or marker, and the files copied before the cancel are reported as cancelled because their
// copies are gone.
TEST_F(EasyRun, ACancelledRunLeavesNothingBehind)
{
    bool markerSeen = false;
    testsupport::BoxAnswers boxes(ui_);
    // The left button is Yes on the cancel confirmation box.
    boxes.Answer(testsupport::BoxAnswers::Button::Left);
    // Nothing happens until one file is done. The callback then records whether the marker exists
    // mid-run and clicks the Cancel label.
    DuringRun([&] {
        if (form().CompletedFiles->Count() < 1) {
            return false;
        }
        markerSeen = std::filesystem::exists(Host(kInterruptMarker));
        ui::testing::Click(*form().LB_Btn_Lab);
        return true;
    });
    Run(kEveryCategory);
    EXPECT_TRUE(markerSeen);
    EXPECT_EQ(boxes.Messages(), std::vector<std::u16string>{u"Do you want to cancel back up?"});
    for (const char* category : {"Document", "Graphic", "Audio", "Video", "Mail"}) {
        EXPECT_FALSE(std::filesystem::exists(Host(RunFolder("e", category)))) << category;
    }
    EXPECT_FALSE(std::filesystem::exists(Host(kHistory)));
    EXPECT_FALSE(std::filesystem::exists(Host(kInterruptMarker)));
    // The file copied before the cancel is taken out of the done list and reported failed with an
    // error code.
    EXPECT_EQ(form().CompletedFiles->Count(), 0);
    ASSERT_GE(form().FailedFiles->Count(), 1);
    EXPECT_EQ(platform::ToUtf8(form().FailedFiles->Strings(0)),
              "C:\\Users\\Alice\\Desktop\\report.doc     ErrorCode : 1235");
    // The progress list shows exactly one row per failed line.
    EXPECT_EQ(form().Progress_List->Items().Count(), form().FailedFiles->Count());
}

// A drive unplugged during the run leaves the marker for the next start; that removal does not
// count against the next run, made with the drive plugged in again.
TEST_F(EasyRun, TheMarkerStaysOnlyWhenTheDriveWentAwayDuringTheRun)
{
    const std::string states = platform::sim::StateFolder(folder_);
    // The clock goes on after the unplug, so that the drive watch sees it.
    bool unplugged = false;
    // Once a file is done, E: is written as unplugged. The callback always returns false, so the
    // run keeps being driven.
    DuringRun([&] {
        if (!unplugged && form().CompletedFiles->Count() >= 1) {
            unplugged = platform::sim::WriteDeviceState(states, u'E', {false, false}) == 0;
        }
        return false;
    });
    Run({1, 0, 0, 0, 0});
    // The run cancelled itself when it saw the drive go.
    EXPECT_EQ(form().CancelRequested, 1);
    lists::TStringList marker;
    // The marker is read back from BacAbnorPath(false).
    ASSERT_TRUE(marker.LoadFromFile(BacAbnorPath(false)));
    // Kind 0, a run time, and the root of the drive that went away.
    EXPECT_EQ(Lines(marker), (std::vector<std::string>{"0", "40607.5883101852", "E:\\"}));

    // The watch is turned off before E: is plugged back in, so the replug raises nothing during
    // the next run.
    watch_.SetEnabled(false);
    ASSERT_EQ(platform::sim::WriteDeviceState(states, u'E', {true, false}), 0u);
    ui_.Advance(500);
    // The next run's clean-up of the earlier run does not show up as a failure, and its own end
    // removes the marker.
    Run({1, 0, 0, 0, 0});
    EXPECT_EQ(form().FailedFiles->Count(), 0);
    EXPECT_FALSE(std::filesystem::exists(Host(kInterruptMarker)));
}

// A run the history cannot name is no date: the history's line comes first, then each copy, none
// shown done, and the marker stays so that the next start removes the run.
TEST_F(EasyRun, AHistoryThatCannotBeWrittenIsReportedAsFailed)
{
    // A folder where the history file belongs makes writing the history fail.
    std::filesystem::create_directories(Host(kHistory));
    Run({1, 0, 0, 0, 0});
    ASSERT_GE(form().FailedFiles->Count(), 2);
    // The history path heads the failed list, followed by its error code.
    EXPECT_EQ(platform::ToUtf8(form().FailedFiles->Strings(0))
                  .rfind("E:\\Harbex_Solo+\\HOMEPCAlice61\\Easy\\BacTimeRec.ini     ErrorCode : ", 0),
              0u);
    EXPECT_EQ(form().CompletedFiles->Count(), 0);
    // The on-screen done counter agrees with the empty done list.
    EXPECT_EQ(form().FileInfo_Complete_Num_Lab->Caption(), u"0");
    EXPECT_EQ(form().Progress_List->Items().Count(), form().FailedFiles->Count());
    EXPECT_TRUE(std::filesystem::exists(Host(kInterruptMarker)));
}

}  // namespace
