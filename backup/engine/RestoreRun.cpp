#include "backup/base/PathUtil.h"
#include "backup/engine/Categories.h"
#include "backup/engine/Clprocessnotify.h"
#include "backup/engine/FileServices.h"
#include "backup/engine/Restore.h"
#include "backup/engine/RestoreFile.h"
#include "backup/engine/RestoreInfo.h"
#include "backup/engine/RunPaths.h"
#include "backup/engine/RunningJob.h"
#include "platform/host_case.h"
#include "platform/text.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// 1-based position of the first character after "{run folder}\".
std::size_t RestoreOffsetOf(const std::u16string& runFolder)
{
    return runFolder.size() + 2;
}

using TargetHolds = std::vector<std::unique_ptr<platform::HeldDriveRoot>>;

// A restore holds the drives it writes to (all but the backup drive, which the job holds already)
// as the user may walk them: a link of the user or root leads where it was made to lead (a home's
// Documents on another disk), and another account's link, in a folder that others may write, is not
// followed. One to a chosen folder writes only to that folder's drive, and below the folder that is
// there when it starts, never through a link planted below it.
TargetHolds HoldTargets(const std::u16string& destinationFolder, bool toOriginal, const std::u16string& backupFolder)
{
    TargetHolds holds;
    const char16_t chosenLetter =
        toOriginal || destinationFolder.empty() ? 0 : platform::UpperChar(destinationFolder.front());
    const DWORD drives = GetLogicalDrives();
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        if ((drives & (DWORD{1} << (letter - u'A'))) != 0 && letter != platform::UpperChar(backupFolder.front()) &&
            (toOriginal || letter == chosenLetter)) {
            holds.push_back(
                platform::HeldDriveRoot::Folder(DriveRootOf(std::u16string(1, letter)), platform::HeldLinks::Own));
        }
    }
    if (!toOriginal) {
        holds.push_back(platform::HeldDriveRoot::Folder(destinationFolder));
    }
    return holds;
}

// The caller's lists and notifier, walked as the running job; the notifier is armed.
RESTORE_JOB WalkedAs(RunningJob& running, const RESTORE_JOB& lists)
{
    RESTORE_JOB job = lists;
    job.Running = &running;
    ArmNotifier(job.Notifier);
    return job;
}

}  // namespace

std::u16string OriginalPathOf(const std::u16string& path, std::size_t restoreOffset)
{
    const std::u16string relative = CharsFrom(path, restoreOffset - 1);
    if (relative.empty()) {
        return {};
    }
    return relative.substr(0, 1) + u":" + relative.substr(1);
}

bool RestoreEasyCategory(const RESTORE_JOB& job, const PerEasyCategory<BYTE>& categories, bool toOriginal, int category,
                         const std::u16string& easyFolder, const std::u16string& destinationFolder,
                         const std::u16string& stamp)
{
    if (category < 1 || category > kEasyCategoryCount) {
        return false;
    }
    if (categories[static_cast<std::size_t>(category - 1)] == 0) {
        return true;
    }
    const std::u16string categoryFolder = WithTrailingBackslash(easyFolder) + CategoryFolderName(category) + u"\\";
    const std::u16string runFolder = EasyRunFolder(easyFolder, category, stamp);
    // Looked at now: the category before may have ended after the walk's last look.
    job.Running->DriveGone(DriveLook::Now);
    if (RestoreStopsBefore(job, runFolder, WIN32_FIND_DATAW())) {
        return true;
    }
    const std::size_t offset = RestoreOffsetOf(runFolder);
    const RestoreMark mark = MarkRestore(job);
    if (toOriginal) {
        RestoreWalkToOriginal(job, categoryFolder, stamp, offset);
        RestoreReferencesToOriginal(job, runFolder, runFolder, DirExists(runFolder), offset);
    } else {
        RestoreWalkToFolder(job, categoryFolder, destinationFolder, stamp, stamp);
        RestoreReferencesToFolder(job, runFolder, runFolder, destinationFolder, stamp, DirExists(runFolder), offset);
    }
    ReportUnrestoredFiles(job, mark, runFolder, runFolder, true);
    return true;
}

void RunEasyRestore(RunningJob& running, const RESTORE_JOB& lists, const PerEasyCategory<BYTE>& categories,
                    const std::u16string& easyFolder, const std::u16string& destinationFolder,
                    const std::u16string& stamp, bool toOriginal)
{
    const platform::KeepFolderNames keepNames;
    const JobDriveHold drive(running, easyFolder);
    if (!drive.holds()) {
        ReportNotReached(running, *lists.Failed, WIN32_FIND_DATAW(), easyFolder);
        return;
    }
    // A date whose run the drive no longer holds (deleted or cleaned up since the page showed it)
    // restores nothing: each chosen category's run folder fails as missing, never a silent success.
    if (!EasyRunOnDrive(easyFolder, stamp)) {
        for (int category = CATEGORY_DOCUMENT; category <= CATEGORY_MAIL; ++category) {
            if (categories[static_cast<std::size_t>(category - 1)] != 0) {
                ReportFailedFile(running, *lists.Failed, WIN32_FIND_DATAW(), ERROR_PATH_NOT_FOUND,
                                 EasyRunFolder(easyFolder, category, stamp));
            }
        }
        return;
    }
    const TargetHolds targets = HoldTargets(destinationFolder, toOriginal, easyFolder);
    const RESTORE_JOB job = WalkedAs(running, lists);
    for (int category = 1; category <= kEasyCategoryCount; ++category) {
        RestoreEasyCategory(job, categories, toOriginal, category, easyFolder, destinationFolder, stamp);
    }
    // A removal found after the last walk's last entry still cut the restore short.
    ReportNotReached(running, *lists.Failed, WIN32_FIND_DATAW(), easyFolder);
}

bool RunManualRestore(RunningJob& running, const RESTORE_JOB& lists, const BACKUP_SELECTION& selection,
                      const std::u16string& manualFolder, const std::u16string& destinationFolder, bool toOriginal)
{
    const platform::KeepFolderNames keepNames;
    const JobDriveHold drive(running, manualFolder);
    if (!drive.holds()) {
        ReportNotReached(running, *lists.Failed, WIN32_FIND_DATAW(), manualFolder);
        return false;
    }
    const TargetHolds targets = HoldTargets(destinationFolder, toOriginal, manualFolder);
    const RESTORE_JOB job = WalkedAs(running, lists);
    const std::u16string base = WithTrailingBackslash(manualFolder);
    const int count = std::min({selection.Count, static_cast<int>(selection.SourcePaths.size()),
                                static_cast<int>(selection.ItemNames.size())});
    for (int i = 0; i < count; ++i) {
        const std::u16string& path = selection.SourcePaths[static_cast<std::size_t>(i)];
        const std::u16string& name = selection.ItemNames[static_cast<std::size_t>(i)];
        if (!path.ends_with(name) || path.size() < base.size() + kRunStampLength) {
            continue;
        }
        const std::u16string parent = path.substr(0, path.size() - name.size());
        const std::u16string runFolder = base + path.substr(base.size(), kRunStampLength);
        const std::size_t offset = RestoreOffsetOf(runFolder);
        // Looked at now: the item before may have ended after the walk's last look.
        running.DriveGone(DriveLook::Now);
        if (RestoreStopsBefore(job, path, WIN32_FIND_DATAW())) {
            return false;
        }
        const RestoreMark mark = MarkRestore(job);
        if (toOriginal) {
            RestoreWalkToOriginal(job, parent, name, offset);
        } else {
            RestoreWalkToFolder(job, parent, destinationFolder, name, name);
        }
        if (RestoreStopsBefore(job, path, WIN32_FIND_DATAW())) {
            return false;
        }
        const bool isFolder = DirExists(path);
        if (toOriginal) {
            RestoreReferencesToOriginal(job, runFolder, path, isFolder, offset);
        } else {
            RestoreReferencesToFolder(job, runFolder, path, destinationFolder, name, isFolder, offset);
        }
        ReportUnrestoredFiles(job, mark, runFolder, path, isFolder);
    }
    ReportNotReached(running, *lists.Failed, WIN32_FIND_DATAW(), manualFolder);
    return true;
}

void SumSelectedCategorySizes(const PerEasyCategory<BYTE>& categories, const CATEGORY_SIZES& sizes, LONGLONG& total)
{
    total = 0;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        if (categories[i] != 0) {
            total += sizes.Bytes[i];
        }
    }
}
