// How long a job keeps the window's thread from answering on a slow disk: Manual Backups of a tree
// to a drive E: on a loop ext4 disk (root, losetup and mkfs.ext4 needed), then the delete of the
// oldest run, whose later runs' lists are rewritten. Each job runs with a RunningJob whose message
// pump notes when it runs, as the window's would; printed per job: the longest stretch without a
// pump over the whole job, over its end (from its last file shown to its return) and how long that
// end took.
// Usage: job_end_bench [files] [runs] [KiB]   (default 60 files of 4 KiB up to 64 KiB, 4 runs)

#include "backup/base/BackupDriveLayout.h"
#include "backup/engine/Delete.h"
#include "backup/engine/ManualBackupRun.h"
#include "backup/engine/RunningJob.h"
#include "lists/string_list.h"
#include "own_home.h"
#include "platform/drives.h"
#include "platform/system.h"
#include "tests/support/loop_mount.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// A job whose message pump notes the longest time between two pumps; the job's end begins as its
// last file is shown (never, for a job that shows no file: then all of it is its end).
class GapJob : public RunningJob {
public:
    explicit GapJob(std::size_t files)
        : files_(files), last_(Clock::now()), endStart_(files == 0 ? last_ : Clock::time_point())
    {
    }

    void PumpMessages() override { Mark(); }
    void ShowPath(const std::u16string&) override
    {
        if (++shown_ == files_) {
            endStart_ = Clock::now();
        }
    }

    // The job returned: the window's thread answers again.
    void Returned()
    {
        Mark();
        end = endStart_ == Clock::time_point() ? Clock::duration() : Clock::now() - endStart_;
    }

    Clock::duration longest{};
    Clock::duration longestAtEnd{};
    Clock::duration end{};

private:
    void Mark()
    {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, now - last_);
        if (endStart_ != Clock::time_point() && now > endStart_) {
            longestAtEnd = std::max(longestAtEnd, now - std::max(last_, endStart_));
        }
        last_ = now;
    }

    std::size_t files_;
    std::size_t shown_ = 0;
    Clock::time_point last_;
    Clock::time_point endStart_;
};

void Print(const char* name, const GapJob& job)
{
    std::printf("%-22s longest without a pump %8.1f ms   at its end %8.1f ms   end %8.1f ms\n", name, Ms(job.longest),
                Ms(job.longestAtEnd), Ms(job.end));
}

void WriteTree(const fs::path& root, int files, std::size_t largest)
{
    std::mt19937 random(7);
    std::vector<char> content(std::max<std::size_t>(largest, 8192));
    for (char& c : content) {
        c = static_cast<char>(random());
    }
    for (int i = 0; i < files; ++i) {
        const fs::path folder = root / ("d" + std::to_string(i % 6));
        fs::create_directories(folder);
        const auto size = static_cast<std::streamsize>(4096 + random() % (content.size() - 4096));
        std::ofstream(folder / ("f" + std::to_string(i) + ".bin"), std::ios::binary).write(content.data(), size);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const int files = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const int runs = argc > 2 ? std::max(2, std::atoi(argv[2])) : 4;
    const std::size_t largest = (argc > 3 ? std::max(8, std::atoi(argv[3])) : 64) * std::size_t{1024};
    std::string pattern = (fs::temp_directory_path() / "job_end_bench_XXXXXX").string();
    const fs::path host = mkdtemp(pattern.data());
    fs::create_directories(host / "src");
    fs::create_directories(host / "e");
    UseOwnHome(host / "home");
    int status = 1;
    {
        const testsupport::LoopMount disk((host / "e").string(), testsupport::LoopMount::Kind::Ext4);
        if (!disk.Mounted()) {
            std::fprintf(stderr, "%s\n", disk.Why().c_str());
        } else {
            for (const auto& [letter, folder] : {std::pair{u'S', "src"}, std::pair{u'E', "e"}}) {
                platform::Drive drive;
                drive.letter = letter;
                drive.hostFolder = (host / folder).string();
                drive.type = letter == u'E' ? 2 : 3;
                platform::MountDrive(drive);
            }
            platform::SystemRecord record;
            record.computerName = u"PC1";
            record.userName = u"anna";
            platform::SetSystemRecord(record);
            WriteTree(host / "src" / "tree", files, largest);
            std::system("sync");

            BACKUP_SELECTION selection;
            selection.Count = 1;
            selection.SourcePaths = {u"S:\\tree"};
            selection.ItemNames = {u"tree"};
            selection.RelativePaths = {u"S\\tree"};
            for (int run = 0; run < runs; ++run) {
                lists::TStringList completed;
                lists::TStringList failed;
                GapJob job(static_cast<std::size_t>(files));
                RunManualBackup(job, completed, failed, selection, u"E:\\", u"", 0, nullptr);
                job.Returned();
                Print(run == 0 ? "first Manual Backup" : "later Manual Backup", job);
                if (failed.Count() != 0) {
                    std::fprintf(stderr, "%d files failed\n", failed.Count());
                }
            }
            const std::u16string manual = ManualBackupFolder(u"E:\\", false, false);
            std::vector<std::u16string> stamps;
            std::string relative(manual.begin() + 3, manual.end());
            std::replace(relative.begin(), relative.end(), '\\', '/');
            for (const auto& entry : fs::directory_iterator(host / "e" / relative)) {
                if (entry.is_directory()) {
                    const std::string name = entry.path().filename().string();
                    stamps.emplace_back(name.begin(), name.end());
                }
            }
            std::sort(stamps.begin(), stamps.end());
            DELETE_SELECTION oldest;
            oldest.Count = 1;
            oldest.Paths = {manual + u"\\" + stamps.front()};
            GapJob job(0);
            const bool deleted = DeleteSelectedItems(job, oldest, manual, nullptr);
            job.Returned();
            Print("delete of oldest run", job);
            status = deleted ? 0 : 1;
        }
    }
    fs::remove_all(host);
    return status;
}
