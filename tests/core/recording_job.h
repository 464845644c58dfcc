#pragma once
// Jobs without a window for the engine tests: one remembers what the engine shows and tells it, and
// can ask to stop at a given file; another takes a step of the test's at a chosen moment of the job.
// And the backup drive as the window lists it.

#include "backup/engine/RunningJob.h"
#include "platform/clock.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace enginetest {

// Remembers what the engine shows; asks to stop once the file numbered cancelAt is shown.
class RecordingJob : public RunningJob {
public:
    explicit RecordingJob(std::size_t cancelAt = 0) : cancelAt_(cancelAt) { }

    void ShowPath(const std::u16string& path) override { paths.push_back(path); }
    bool CancelRequested() override { return cancelAt_ != 0 && paths.size() >= cancelAt_; }
    void ShowJobProgress(std::int64_t done, std::int64_t total) override
    {
        shownDone = done;
        shownTotal = total;
    }
    void FileFailed(const std::u16string&, const WIN32_FIND_DATAW&, DWORD error) override { errors.push_back(error); }
    // Called as each block of the current file (the last path shown) is copied.
    void ShowFilePercent(int) override
    {
        if (onBlock && !paths.empty()) {
            onBlock(paths.back());
        }
    }

    std::function<void(const std::u16string&)> onBlock;

    std::vector<std::u16string> paths;
    std::vector<DWORD> errors;
    std::int64_t shownDone = -1;
    std::int64_t shownTotal = -1;
    // How often the engine said it found the backup drive gone.
    int drivesFoundGone = 0;

protected:
    void DriveFoundGone() override { ++drivesFoundGone; }

private:
    std::size_t cancelAt_;
};

// The backup drive E:, as the window's drive table lists it.
inline RECORD_DEVICECODE DriveE()
{
    RECORD_DEVICECODE drives;
    drives.Count = 1;
    drives.Roots[0] = u"E:\\";
    return drives;
}

// A job that takes a step at the first file it is shown or message pump at which `moment` holds;
// the clock moves on a second at each pump, so that a job pumping at intervals pumps each time it
// may.
class SteppingJob : public RecordingJob {
public:
    SteppingJob(platform::ScopedFakeClock& clock, std::function<bool(const SteppingJob&)> moment,
                std::function<void(SteppingJob&)> step)
        : clock_(clock), moment_(std::move(moment)), step_(std::move(step))
    {
    }

    void ShowPath(const std::u16string& path) override
    {
        RecordingJob::ShowPath(path);
        Check();
    }
    void PumpMessages() override
    {
        clock_.clock().Advance(1000);
        Check();
    }

    bool stepped = false;

private:
    void Check()
    {
        if (!stepped && moment_(*this)) {
            stepped = true;
            step_(*this);
        }
    }

    platform::ScopedFakeClock& clock_;
    std::function<bool(const SteppingJob&)> moment_;
    std::function<void(SteppingJob&)> step_;
};

// The moment of a SteppingJob's nth shown file or message pump.
inline std::function<bool(const SteppingJob&)> AtCall(std::size_t at)
{
    return [at, seen = std::size_t{0}](const SteppingJob&) mutable { return ++seen == at; };
}

}  // namespace enginetest
