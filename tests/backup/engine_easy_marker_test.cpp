/*
 * Tests the interrupt marker and the start-up clean-up that reads it. The marker is a list file
 * holding a job kind, a run time and an optional drive root; it is written while a job runs and
 * removed at its end. The Marker fixture builds the folders of two runs on two simulated drives,
 * writes marker lines of its own, and counts which run folders survive. Each case calls MakeRuns,
 * then WriteMarker, then the clean-up, so every case starts from the same eight folders per run.
 */
#include "backup/base/CommandLine.h"
#include "backup/base/SettingsPaths.h"
#include "backup/engine/DateTimeNumber.h"
#include "backup/engine/InterruptMarker.h"
#include "backup/window/jobs/WindowJob.h"
#include "tests/support/file_tree.h"
#include "tests/support/machine_profile.h"

#include "engine_easy_machine.h"

namespace {

using easytest::EasyMachine;
using easytest::kRunStamp;

using testsupport::kInterruptMarker;
// Path piece between a drive's host folder and its "Manual/" run folders, shared by both drives.
const std::string kPc = "/Harbex_Solo+/HOMEPCAlice61/";

class Marker : public EasyMachine {
protected:
    // Each line is converted from UTF-8 and saved to BacAbnorPath(true). A failed save returns
    // from this helper only; the test goes on.
    void WriteMarker(const std::vector<std::string>& lines)
    {
        lists::TStringList marker;
        for (const std::string& line : lines) {
            marker.Add(platform::FromUtf8(line));
        }
        ASSERT_TRUE(marker.SaveToFile(BacAbnorPath(true)));
    }

    // The run folders of two runs on E: and F:: the interrupted one and an earlier one.
    void MakeRuns()
    {
        // Per drive and per stamp this makes one one-byte file in each of three category run
        // folders and in the Manual run folder. That gives 8 run folders for each stamp, which
        // Remaining counts back.
        testsupport::FileTree runs;
        for (const std::string drive : {"e", "f"}) {
            for (const std::string& stamp : {kRunStamp, std::string("20110304_100000")}) {
                for (const char* category : {"Document", "Graphic", "Mail"}) {
                    runs[RunFolder(drive, category, stamp) + "/C/a.doc"] = "\x01";
                }
                runs[drive + kPc + "Manual/" + stamp + "/C/a.doc"] = "\x01";
            }
        }
        testsupport::WriteTree(folder_, runs);
    }

    // Adds 1 for each run folder of the stamp that still exists: three categories and Manual on E
    // and F, so 0 to 8.
    int Remaining(const std::string& stamp)
    {
        int count = 0;
        for (const std::string drive : {"e", "f"}) {
            for (const char* category : {"Document", "Graphic", "Mail"}) {
                count += std::filesystem::exists(Host(RunFolder(drive, category, stamp)));
            }
            count += std::filesystem::exists(Host(drive + kPc + "Manual/" + stamp));
        }
        return count;
    }

    // The drives the clean-up is told are present. A marker naming G: therefore names a drive that
    // is away.
    static RECORD_DEVICECODE Drives()
    {
        RECORD_DEVICECODE drives;
        drives.Count = 2;
        drives.Roots[0] = u"E:\\";
        drives.Roots[1] = u"F:\\";
        return drives;
    }
};

TEST_F(Marker, WrittenWithTheKindAndTheRunTime)
{
    // A Manual job is stored as "1", and of the destination "E:\Backup" only the root "E:\" is
    // kept as the third line.
    EXPECT_EQ(WriteJobMarker(JOB_KIND_MANUAL, easytest::kRunTime, u"E:\\Backup"), ERROR_SUCCESS);
    EXPECT_EQ(ReadFile(kInterruptMarker), ListFileBytes({"1", "40607.5882986111", "E:\\"}));
    EXPECT_EQ(RemoveJobMarker(), ERROR_SUCCESS);
    EXPECT_FALSE(std::filesystem::exists(Host(kInterruptMarker)));
    // A second removal with no marker left still reports success.
    EXPECT_EQ(RemoveJobMarker(), ERROR_SUCCESS) << "no marker is no failure";
}

TEST_F(Marker, CleanUpDeletesTheInterruptedRunOnItsDriveAndKeepsTheMarkerWhileTheDriveIsAway)
{
    const std::string time = "40607.5882986111";
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int result;
        int remainingInterrupted;  // of 8: three categories and Manual on two drives
        bool markerStays;
    };
    // Worked results, starting from 8 folders. Easy on E: removes E's three category folders,
    // leaving 5. Manual on F: removes only F's Manual folder, leaving 7, and so does lower-case
    // "f:". With no drive named, Easy removes all six category folders, leaving 2, and Manual
    // removes both Manual folders, leaving 6. Markers that are unreadable, name an unknown kind,
    // or hold a time matching no stamp remove nothing, yet the marker still goes.
    const Case cases[] = {
        {"easy on E:", {"0", time, "E:\\"}, 0, 5, false},
        {"manual on F:", {"1", time, "F:\\"}, 1, 7, false},
        {"drive letter in lower case", {"1", time, "f:\\"}, 1, 7, false},
        {"easy on a drive that is away", {"0", time, "G:\\"}, -1, 8, true},
        {"no drive named: every listed drive", {"0", time}, 0, 2, false},
        {"manual, no drive named", {"1", time}, 1, 6, false},
        {"unknown kind", {"7", time, "G:\\"}, 7, 8, false},
        {"kind not a number", {"x", time}, -1, 8, false},
        {"one line", {"0"}, -1, 8, false},
        {"time not a number", {"0", "soon", "G:\\"}, 0, 8, false},
    };
    for (const Case& c : cases) {
        MakeRuns();
        WriteMarker(c.lines);
        EXPECT_EQ(CleanUpInterruptedJob(WindowJob::OfWindow(), Drives()), c.result) << c.name;
        EXPECT_EQ(std::filesystem::exists(Host(kInterruptMarker)), c.markerStays) << c.name;
        // The marker is dropped whatever the case left, so the next case and the final no-marker
        // call start without one.
        std::filesystem::remove(Host(kInterruptMarker));
        EXPECT_EQ(Remaining(kRunStamp), c.remainingInterrupted) << c.name;
        EXPECT_EQ(Remaining("20110304_100000"), 8) << c.name << ": earlier runs stay";
    }
    // With no marker at all the clean-up returns -1.
    EXPECT_EQ(CleanUpInterruptedJob(WindowJob::OfWindow(), Drives()), -1) << "no marker";
}

TEST_F(Marker, AnInstanceStartedForADriveKeepsItsOwnMarker)
{
    WriteMarker({"0", "40607.5882986111"});
    // The instance now runs for E: alone, as when started with a drive argument.
    SetCommandLineArgument(u"E:\\");
    // That instance leaves the shared marker in place and reports -1.
    EXPECT_EQ(CleanUpInterruptedJob(WindowJob::OfWindow(), Drives()), -1);
    EXPECT_EQ(WriteJobMarker(JOB_KIND_EASY, easytest::kRunTime, u"E:\\"), ERROR_SUCCESS);
    // Its marker goes to a file of its own named after the drive, beside the shared one.
    EXPECT_TRUE(std::filesystem::exists(Host("c/Users/Alice/AppData/Roaming/Harbex_Solo+/Ini/BacAbnor_E.ini")));
    EXPECT_TRUE(std::filesystem::exists(Host(kInterruptMarker)));
}

}  // namespace
