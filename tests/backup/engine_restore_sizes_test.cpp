/*
 * Tests how the restore engine sums the sizes of backup runs and formats their dates and times for
 * the restore page. RestoreSizeTest builds runs on a simulated drive, stores copies and references
 * to earlier runs, then saves the run lists. ManualSize and ShowEasyRestoreCategoryInfo then read
 * that drive back. Copies count by their original size, and references count by the size stored
 * with them. The run's list files are left out.
 */
#include "backup/base/PathUtil.h"
#include "backup/engine/RestoreInfo.h"
#include "backup/engine/RestoreSizes.h"
#include "backup/engine/RunningJob.h"
#include "backup/window/jobs/RestoreSelection.h"
#include "tests/core/restore_fixture.h"
#include "ui/controls/label.h"

#include <gtest/gtest.h>

namespace {

using enginetest::RunDrive;
using enginetest::Text;

const std::u16string kFirst = u"20240101_100000";
const std::u16string kSecond = u"20240102_100000";

TEST(RestoreDates, RunFolderDateText)
{
    struct Case {
        std::u16string stamp;
        std::u16string text;
    };
    // An empty stamp formats to an empty text; a full stamp in yyyyMMdd_hhmmss form gets slashes
    // and colons.
    for (const Case& c : {Case{u"", u""}, Case{u"20240131_081502", u"2024/01/31 08:15:02"}}) {
        EXPECT_EQ(FormatRunFolderDate(c.stamp), c.text);
    }
    EXPECT_EQ(CategoryFolderName(0), u"Manual");
    EXPECT_EQ(CategoryFolderName(2), u"Graphic");
    // An index with no category gives an empty name rather than failing.
    EXPECT_EQ(CategoryFolderName(6), u"");
}

class RestoreSizeTest : public ::testing::Test {
protected:
    RunDrive drive;

    // Restores one item of the manual run kSecond, or the whole run when `relative` is empty, and
    // returns the total that ComputeManualRestoreSize adds into `total` from zero.
    LONGLONG ManualSize(const std::u16string& relative)
    {
        const std::u16string run = drive.Run(RunDrive::kManual, kSecond);
        BACKUP_SELECTION selection;
        selection.Count = 1;
        selection.SourcePaths = {relative.empty() ? run : run + u"\\" + relative};
        // The item name is the last path component, so a whole-run selection is named by its
        // stamp.
        selection.ItemNames = {LastComponentOf(selection.SourcePaths[0])};
        LONGLONG total = 0;
        RunningJob job;
        ComputeManualRestoreSize(job, total, selection, drive.backup.Path(RunDrive::kManual));
        return total;
    }
};

TEST_F(RestoreSizeTest, ManualTotalsUseOriginalSizesAndOnlyTheItemsReferences)
{
    drive.AddCopy(RunDrive::kManual, kFirst, u"D\\Work\\old.txt", Text("12345"));
    drive.AddCopy(RunDrive::kManual, kFirst, u"D\\Work2\\sib.txt", Text("1234567"));
    // A container of 3 bytes on the drive for a file of 1000 bytes.
    drive.AddCopy(RunDrive::kManual, kSecond, u"D\\Work\\a.txt.vemoen", Text("xyz"), 1000);
    // The line of a.tx must not be taken for a.txt, nor the reverse.
    drive.AddCopy(RunDrive::kManual, kSecond, u"D\\Work\\a.tx", Text("ab"), 20);
    // These references in the later run point to copies in kFirst; they carry 300 and 4000 as
    // original sizes, unlike the 5 and 7 bytes of those copies.
    drive.AddReference(RunDrive::kManual, kSecond, u"D\\Work\\old.txt", kFirst, 300);
    drive.AddReference(RunDrive::kManual, kSecond, u"D\\Work2\\sib.txt", kFirst, 4000);
    drive.SaveLists();
    drive.backup.Write(std::u16string(RunDrive::kManual) + u"\\" + kSecond + u"\\Record.ini", Text("12345678"));

    // Work totals 1000 for the container (not its 3 bytes), 20 for a.tx and 300 for the reference
    // to old.txt; sib.txt lies under Work2 and is left out.
    EXPECT_EQ(ManualSize(u"D\\Work"), 1000 + 20 + 300);
    // Only a.tx's line matches, so a.txt's 1000 is not added by a prefix match.
    EXPECT_EQ(ManualSize(u"D\\Work\\a.tx"), 20);
    // The whole run: Record.ini counts with its size on the drive, the list files not at all.
    EXPECT_EQ(ManualSize(u""), 1000 + 20 + 300 + 4000 + 8);
}

TEST_F(RestoreSizeTest, EasyCategoryInfoAddsReferencedOriginalSizes)
{
    drive.AddCopy(RunDrive::kDocument, kFirst, u"D\\Work\\a.txt", Text("alpha"));
    drive.AddCopy(RunDrive::kDocument, kSecond, u"D\\Work\\b.txt", std::vector<unsigned char>(2048, 'b'));
    drive.AddReference(RunDrive::kDocument, kSecond, u"D\\Work\\a.txt", kFirst, 1024);
    drive.SaveLists();
    ui::TLabel sizeLabel(nullptr);
    ui::TLabel dateLabel(nullptr);
    const std::u16string pcFolder = drive.backup.Path(RunDrive::kPcFolder);

    LONGLONG size = -1;
    // Category 1 of run kSecond: 2048 bytes copied plus the 1024 the reference records, 3072 in
    // all, shown as "3.0 KB".
    ShowEasyRestoreCategoryInfo(sizeLabel, dateLabel, pcFolder, kSecond, 1, size);
    EXPECT_EQ(size, 3072);
    EXPECT_EQ(sizeLabel.Caption(), u"3.0 KB");
    EXPECT_EQ(dateLabel.Caption(), u"2024/01/02 10:00:00");

    // A category that the run did not back up: the run's date and a size of 0.
    ShowEasyRestoreCategoryInfo(sizeLabel, dateLabel, pcFolder, kSecond, 2, size);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(sizeLabel.Caption(), u"0.0 Bytes");
    EXPECT_EQ(dateLabel.Caption(), u"2024/01/02 10:00:00");
}

TEST_F(RestoreSizeTest, ListFileNamesBelowTheRunFolderCountAndContainerLinesAreFound)
{
    const auto bytes = [](std::size_t n) { return std::vector<unsigned char>(n, 'x'); };
    for (const auto* kind : {RunDrive::kDocument, RunDrive::kManual}) {
        // Files named like list files but lying below the run folder are data and count with their
        // sizes.
        drive.AddCopy(kind, kSecond, u"D\\Work\\sub\\OriSize.ini", bytes(100));
        drive.AddCopy(kind, kSecond, u"D\\Work\\sub\\Record.ini", bytes(50));
        drive.AddCopy(kind, kSecond, u"D\\Work\\FileList_Repeat.ini", bytes(25));
    }
    // An encrypted copy named by the later run; its OriSize line carries the container's suffix.
    drive.AddCopy(RunDrive::kDocument, kFirst, u"D\\Work\\a.txt.vemoen", Text("xyz"), 4096);
    drive.AddReference(RunDrive::kDocument, kSecond, u"D\\Work\\a.txt.vemoen", kFirst, 4096);
    drive.SaveLists();
    ui::TLabel sizeLabel(nullptr);
    ui::TLabel dateLabel(nullptr);

    LONGLONG size = -1;
    ShowEasyRestoreCategoryInfo(sizeLabel, dateLabel, drive.backup.Path(RunDrive::kPcFolder), kSecond, 1, size);
    // The Document run adds the container reference's 4096; the manual run holds no such
    // reference.
    EXPECT_EQ(size, 100 + 50 + 25 + 4096);
    EXPECT_EQ(ManualSize(u""), 100 + 50 + 25);
}

TEST_F(RestoreSizeTest, LatestEasyBackupTimeLabel)
{
    ui::TLabel label(nullptr);
    label.SetCaption(u"kept");
    label.SetHint(u"kept hint");
    const std::u16string pcFolder = drive.backup.Path(RunDrive::kPcFolder);
    const std::u16string history = std::u16string(RunDrive::kPcFolder) + u"\\Easy\\BacTimeRec.ini";

    // No history names no run: the label offers none.
    ShowLatestEasyBackupTime(label, pcFolder);
    EXPECT_EQ(label.Caption(), u"");
    EXPECT_EQ(label.Hint(), u"");

    // The history file can only be written once its Easy folder exists.
    std::filesystem::create_directories(drive.backup.Host(std::u16string(RunDrive::kPcFolder) + u"\\Easy"));
    lists::TStringList lines;
    lines.Add(u"45292.5");
    // The later value, written with a comma as decimal mark, is still read, and it is the one
    // shown.
    lines.Add(u"45293,25");
    ASSERT_EQ(SaveListFile(lines, drive.backup.Path(history)), 0u);
    ShowLatestEasyBackupTime(label, pcFolder);
    EXPECT_EQ(label.Caption(), u"2024/01/02 06:00:00");
    EXPECT_EQ(label.Hint(), u"20240102_060000");

    // One unreadable line makes the whole history unusable, so the label is cleared, not left at
    // the last good run.
    lines.Add(u"not a number");
    ASSERT_EQ(SaveListFile(lines, drive.backup.Path(history)), 0u);
    ShowLatestEasyBackupTime(label, pcFolder);
    EXPECT_EQ(label.Caption(), u"");
    EXPECT_EQ(label.Hint(), u"");
}

}  // namespace
