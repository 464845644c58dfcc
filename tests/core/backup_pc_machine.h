#pragma once
// The Easy PC machine with the backups its tests make: an Easy Backup of every category, a Manual
// Backup of chosen items, both to E:, as jobs without a window; their result lists, the folders of
// a run, and the next start's clean-up of a cut run.

#include "backup/engine/BackupSelection.h"
#include "backup/engine/Container.h"
#include "backup/engine/EasyBackupRun.h"
#include "backup/engine/EasyBackupScan.h"
#include "backup/engine/InterruptMarker.h"
#include "backup/engine/ManualBackupRun.h"
#include "backup/engine/RunningJob.h"
#include "lists/string_list.h"
#include "platform/text.h"
#include "tests/core/easy_pc_machine.h"
#include "tests/core/engine_fixture.h"
#include "tests/core/recording_job.h"
#include "tests/support/machine_profile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace easytest {

// The PC's folder on the drive E:, below the machine's folder.
inline const std::string kPcOnE = "e/Harbex_Solo+/HOMEPCAlice61";

enum class Kind { Easy, Manual };

inline std::string KindName(Kind kind)
{
    return kind == Kind::Easy ? "easy" : "manual";
}

class BackupPcMachine : public EasyPcMachine {
protected:
    std::filesystem::path Host(const std::string& relative) const { return std::filesystem::path(folder_) / relative; }

    // An Easy Backup of every category, after its scan; or a Manual Backup of C:\Data.
    int Backup(RunningJob& job, Kind kind)
    {
        if (kind == Kind::Manual) {
            return ManualBackup(job, {u"C:\\Data"});
        }
        enginetest::RecordingJob scan;
        std::uint64_t selected = 0;
        ScanEasySources(scan, enginetest::kEveryCategory, job.Bytes().total, selected);
        PerEasyCategory<lists::TStringList*> lists{};
        for (std::size_t i = 0; i < lists.size(); ++i) {
            lists[i] = &repeats_[i];
        }
        return RunEasyBackup(job, completed, failed, u"E:\\", enginetest::kEveryCategory, lists,
                             std::u16string(CONTAINER_PASS), 0, nullptr);
    }

    // The items ("X:\Folder") backed up by hand.
    int ManualBackup(RunningJob& job, const std::vector<std::u16string>& items)
    {
        BACKUP_SELECTION selection;
        selection.Count = static_cast<int>(items.size());
        for (const std::u16string& item : items) {
            selection.SourcePaths.push_back(item);
            selection.ItemNames.push_back(item.substr(item.rfind(u'\\') + 1));
            selection.RelativePaths.push_back(item.substr(0, 1) + item.substr(2));
        }
        return RunManualBackup(job, completed, failed, selection, u"E:\\", std::u16string(CONTAINER_PASS), 0, nullptr);
    }

    // The run folders of the stamp, of the Manual Backup or of every Easy category, Document first.
    std::vector<std::filesystem::path> RunFolders(Kind kind, const std::string& stamp) const
    {
        if (kind == Kind::Manual) {
            return {Host(kPcOnE + "/Manual/" + stamp)};
        }
        std::vector<std::filesystem::path> folders;
        for (const char* category : {"Document", "Graphic", "Audio", "Video", "Mail"}) {
            folders.push_back(Host(kPcOnE + "/Easy/" + category + "/" + stamp));
        }
        return folders;
    }

    // The next start: the run cut short is cleaned from the drive E:, and its marker goes.
    static int NextStart()
    {
        enginetest::RecordingJob next;
        return CleanUpInterruptedJob(next, enginetest::DriveE());
    }

    bool MarkerKept() const { return std::filesystem::exists(Host(testsupport::kInterruptMarker)); }

    // The lines of `failed` that do not end in the error.
    std::vector<std::string> LinesWithout(DWORD error) const
    {
        std::vector<std::string> others;
        for (const std::u16string& line : failed.Lines()) {
            if (!line.ends_with(u"ErrorCode : " + platform::FromUtf8(std::to_string(error)))) {
                others.push_back(platform::ToUtf8(line));
            }
        }
        return others;
    }

    lists::TStringList completed;
    lists::TStringList failed;

private:
    PerEasyCategory<lists::TStringList> repeats_;
};

}  // namespace easytest
