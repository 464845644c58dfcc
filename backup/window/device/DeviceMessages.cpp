/*
 * Handles system notices on the main form: power suspend and resume, shell changes, and volumes
 * arriving or being removed. Dispatch lets the base form process each message first, then decodes
 * volume notices into drive letters. An arrival refreshes device state, waits for an internal disk
 * to settle, or offers a plugged-in USB drive. A removal renews the backup tree for local disks;
 * for the start drive or a listed external drive, it cancels a countdown or running job aimed at
 * the lost drive. The Shell helpers split backslash paths into a parent and a last name.
 */
#include "backup/window/device/DeviceMessages.h"

#include "backup/drive/DiskDriver.h"
#include "backup/drive/Driveviewutil.h"
#include "backup/window/device/AutoStart_Win.h"
#include "backup/window/device/ShellChanges.h"
#include "backup/window/frame/MainWin.h"
#include "backup/window/frame/Startup.h"
#include "backup/window/frame/WaitingWork.h"
#include "backup/window/jobs/JobControl.h"
#include "backup/window/jobs/WindowJob.h"
#include "platform/clock.h"
#include "platform/drive_notices.h"
#include "platform/files.h"

namespace {

// An internal disk settles for 200 passes of 100 ms, about 20 seconds of pumping messages, before
// the tree is renewed.
constexpr int kInternalDiskSettlePasses = 200;
constexpr DWORD kInternalDiskSettlePauseMs = 100;
// A new USB drive gets 3 seconds, with messages pumped, before it is offered.
constexpr DWORD kArrivalSettleMs = 3000;

std::u16string RootOf(char16_t letter)
{
    return std::u16string{letter, u':', u'\\'};
}

// Compares drive roots by letter, ignoring ASCII case, plus the ':' and '\' that follow. Anything
// shorter than 3 characters never matches; "e:\x" matches "E:\".
bool SameRoot(std::u16string_view a, std::u16string_view b)
{
    const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
    return a.size() >= 3 && b.size() >= 3 && upper(a[0]) == upper(b[0]) && a.substr(1, 2) == b.substr(1, 2);
}

// The destination of the countdown or of the running backup; empty when nothing runs. A running
// job whose starter left no destination is taken as going to any drive.
bool RemovalHitsRunningJob(const TMainForm& form, const std::u16string& root)
{
    if (form.AutoStartShowing) {
        return SameRoot(form.AutoStartPath, root);
    }
    if (form.Idle == 0) {
        return form.JobDestinationRoot.empty() || SameRoot(form.JobDestinationRoot, root);
    }
    return false;
}

void CarryOutRemoval(TMainForm& form, const std::u16string& root)
{
    const bool hitsJob = RemovalHitsRunningJob(form, root);
    // The external drive list is emptied on every removal that reaches here, whether or not a job
    // is hit.
    form.ExternalDrives = RECORD_DEVICECODE{};
    if (hitsJob) {
        if (form.AutoStartShowing) {
            CloseAutoStartCountdown(form);
        }
        WindowJob::TellRunningJobsDriveRemoved(root);
        PumpPendingMessages();
        form.CancelRequested = 1;
    }
    RefreshAfterDeviceChange(form);
}

}  // namespace

// Bit 0 stands for A. A mask of 0x14 has bits 2 and 4 set and gives "CE".
std::u16string LettersOfUnitMask(DWORD mask)
{
    std::u16string letters;
    for (int bit = 0; bit < 26; ++bit) {
        if (mask & (1u << bit)) {
            letters += static_cast<char16_t>(u'A' + bit);
        }
    }
    return letters;
}

void TMainForm::Dispatch(ui::TMessage& message)
{
    TForm::Dispatch(message);
    if (message.Msg == WM_POWERBROADCAST) {
        HandlePowerBroadcast(*this, message.WParam);
        return;
    }
    if (message.Msg == WM_SHELL_CHANGE) {
        HandleShellChange(*this, message.WParam, static_cast<LONG>(message.LParam));
        return;
    }
    // Only device-change messages that carry a parameter block go on. The block is read as a
    // header first and cast to the volume record only for volume notices.
    if (message.Msg != WM_DEVICECHANGE || message.LParam == 0) {
        return;
    }
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(message.LParam);
    if (header->dbch_devicetype != DBT_DEVTYP_VOLUME) {
        return;
    }
    const auto* volume = reinterpret_cast<const DEV_BROADCAST_VOLUME*>(message.LParam);
    const std::u16string letters = LettersOfUnitMask(volume->dbcv_unitmask);
    if (message.WParam == DBT_DEVICEARRIVAL) {
        HandleVolumeArrival(*this, letters);
    } else if (message.WParam == DBT_DEVICEREMOVECOMPLETE) {
        HandleVolumeRemoval(*this, letters);
    }
}

// Suspend stops the schedule timer. On resume, the timer comes back only if the first external
// drive's root still exists; otherwise the main form closes.
void HandlePowerBroadcast(TMainForm& form, std::uintptr_t event)
{
    if (event == PBT_APMSUSPEND || event == PBT_APMSTANDBY) {
        form.Sch_Timer->SetEnabled(false);
    } else if (event == PBT_APMRESUMESUSPEND || event == PBT_APMRESUMESTANDBY) {
        const bool driveThere = form.ExternalDrives.Count > 0 &&
                                GetFileAttributesW(form.ExternalDrives.Roots[0].c_str()) != INVALID_FILE_ATTRIBUTES;
        if (driveThere) {
            form.Sch_Timer->SetEnabled(true);
        } else {
            form.Close();
        }
    }
}

void HandleVolumeArrival(TMainForm& form, const std::u16string& letters)
{
    for (char16_t letter : letters) {
        const std::u16string root = RootOf(letter);
        // Letters that map to a disk number are refreshed at once. An internal fixed drive first
        // waits the settle time and then renews the tree. An external USB drive is refreshed,
        // given 3 seconds, and then offered when free.
        if (DiskNumberOfDriveLetter(static_cast<char>(letter)) >= 0) {
            RefreshAfterDeviceChange(form);
        } else if (IsInternalFixedDrive(root)) {
            for (int i = 0; i < kInternalDiskSettlePasses; ++i) {
                PumpPendingMessages();
                Sleep(kInternalDiskSettlePauseMs);
            }
            form.ScheduleBackupTreeRenew();
        } else if (IsExternalUsbDrive(root)) {
            RefreshAfterDeviceChange(form);
            WaitPumpingMessages(kArrivalSettleMs);
            OfferPluggedDriveWhenFree(form, root);
        }
    }
}

// Removing a local fixed disk only renews the tree. Otherwise, the first letter that is a listed
// external drive, or any letter once the start drive is gone, carries out the removal, and the
// remaining letters are skipped.
void HandleVolumeRemoval(TMainForm& form, const std::u16string& letters)
{
    for (char16_t letter : letters) {
        const std::u16string root = RootOf(letter);
        if (DriveListContains(form.LocalFixedDisks, root)) {
            form.ScheduleBackupTreeRenew();
            continue;
        }
        // Started without a drive there is no start drive that could be gone.
        const std::u16string startRoot = form.StartPath.substr(0, 3);
        const bool startDriveGone = !startRoot.empty() && GetDriveTypeW(startRoot.c_str()) == DRIVE_NO_ROOT_DIR;
        if (startDriveGone || DriveListContains(form.ExternalDrives, root)) {
            CarryOutRemoval(form, root);
            return;
        }
    }
}

// Cuts at the last backslash but keeps it when it sits at index 2, so a drive root stays whole:
// "C:\a" gives "C:\" and "C:\a\b" gives "C:\a". A path with no backslash gives an empty string.
std::u16string ShellParentPath(std::u16string_view path)
{
    const std::size_t slash = path.rfind(u'\\');
    if (slash == std::u16string_view::npos) {
        return {};
    }
    return std::u16string(path.substr(0, slash == 2 ? 3 : slash));
}

std::u16string ShellLastName(std::u16string_view path)
{
    const std::size_t slash = path.rfind(u'\\');
    return slash == std::u16string_view::npos ? std::u16string() : std::u16string(path.substr(slash + 1));
}

// A 3-character path is taken as a drive root and returned whole, since its last name would be
// empty.
std::u16string ShellLastNameOrRoot(std::u16string_view path)
{
    return path.size() == 3 ? std::u16string(path) : ShellLastName(path);
}
