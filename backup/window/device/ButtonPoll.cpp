/*
 * Turns hardware button presses on attached external drives into backups. A main-form timer reads
 * each device's raw button word, and ApplyPressRule decides, by bridge chip code, whether that
 * reading is a new press, keeping each device's ButtonState between ticks. On a press, an open
 * message box is answered with its left button instead. Otherwise the application is shown, and if
 * a job may start and the user confirms, the trigger function runs for the root picked by
 * ButtonTargetRoot.
 */
#include "backup/window/device/ButtonPoll.h"

#include "backup/base/Language.h"
#include "backup/base/TextFormat.h"
#include "backup/drive/BridgeChip.h"
#include "backup/drive/BridgeCommands.h"
#include "backup/window/device/TriggerFunction.h"
#include "backup/window/frame/MainWin.h"
#include "backup/window/frame/MsgWin.h"
#include "backup/window/jobs/ProgressPanel.h"
#include "backup/window/jobs/StartersCommon.h"
#include "ui/windows.h"

namespace {

constexpr int kTextBackupQuestion = 20206;
// Bits checked in this order by the table rule; the first bit that differs decides the reading.
constexpr WORD kTableBits[] = {0x0001, 0x0002, 0x0004, 0x0020, 0x0200};
// Clearing this bit updates the state but is not reported as a press.
constexpr WORD kCopiedOnlyBit = 0x0004;

bool IsD0Chip(WORD code)
{
    return code == 0x2571 || code == 0x2771;
}

// One of the five bits per reading; a cleared bit is a release, which is the press.
bool ApplyTableRule(RECORD_EXTDEVICE& device, WORD raw)
{
    WORD& state = device.ButtonState;
    // When nothing changed within the chip's mask, the raw word is taken whole and no press is
    // reported.
    if ((state & device.ButtonMask) == (raw & device.ButtonMask)) {
        state = raw;
        return false;
    }
    // Only the first differing bit is handled per reading. A newly set bit is recorded; a newly
    // cleared bit is recorded and reported. Example: state 0x0003, raw 0x0001 gives bit 0x0002
    // cleared, state 0x0001, and a press.
    for (WORD bit : kTableBits) {
        if ((raw & bit) == (state & bit)) {
            continue;
        }
        if (raw & bit) {
            state |= bit;
            return false;
        }
        state &= static_cast<WORD>(~bit);
        return bit != kCopiedOnlyBit;
    }
    return false;
}

// Press on release: a set state seen cleared again.
bool ApplyReleaseRule(WORD& state, WORD raw, WORD heldMark)
{
    // heldMark records that the button was seen down, and the press is reported when the reading
    // returns to 0. Raw readings 0, 4, 4, 0 leave state 0, heldMark, heldMark, 0, and only the
    // last reading returns true.
    if (state != 0 && raw == 0) {
        state = 0;
        return true;
    }
    if (state == 0 && raw != 0) {
        state = heldMark;
    }
    return false;
}

}  // namespace

// Chooses the rule by chip code. ProbeChip reports a press on every nonzero reading and keeps no
// state. RegisterChip reports one when the masked bits change and end all clear. Chips with a
// table mask use the table rule, and any other chip never reports a press.
bool ApplyPressRule(RECORD_EXTDEVICE& device, WORD raw)
{
    const WORD code = device.ChipCode;
    if (code == ProbeChip) {
        return raw != 0;
    }
    if (code == EeChip) {
        return ApplyReleaseRule(device.ButtonState, raw, 2);
    }
    if (IsD0Chip(code)) {
        return ApplyReleaseRule(device.ButtonState, raw, 1);
    }
    if (code == RegisterChip) {
        const bool changed = (device.ButtonState & device.ButtonMask) != (raw & device.ButtonMask);
        device.ButtonState = raw;
        return changed && (raw & device.ButtonMask) == 0;
    }
    if (ChipButtonMask(code).has_value()) {
        return ApplyTableRule(device, raw);
    }
    return false;
}

// Prefers the device letter whose root equals the destination shown in the edit box, and otherwise
// falls back to the first letter. With letters E and F and the edit showing "F:\", the result is
// "F:\".
std::u16string ButtonTargetRoot(const RECORD_EXTDEVICE& device, const std::u16string& destinationShown)
{
    for (int i = 0; i < device.LetterCount && i < MaxLettersPerDevice; ++i) {
        const std::u16string root{static_cast<char16_t>(device.Letters[i]), u':', u'\\'};
        if (destinationShown == root) {
            return root;
        }
    }
    return std::u16string{static_cast<char16_t>(device.Letters[0]), u':', u'\\'};
}

// Does nothing unless LaunchOptions[3] is set. ButtonFunction is read once, so every device
// handled in this tick uses the same value.
void TMainForm::ExtBtn_TimerTimer(TObject*)
{
    if (LaunchOptions[3] == 0) {
        return;
    }
    const int function = ButtonFunction;
    for (int i = 0; i < DeviceTable.Count; ++i) {
        RECORD_EXTDEVICE& device = DeviceTable.Devices[i];
        const WORD raw = ReadDeviceButton(device, DeviceTable.DiskInterfaceData[i], DeviceTable.DiskInterfaceSet[i]);
        const std::u16string root = ButtonTargetRoot(device, Bac_Dest_Edit->Text());
        if (!ApplyPressRule(device, raw)) {
            continue;
        }
        if (MsgBoxShowing == 1) {
            OwnedMsgForm->LB_Btn_LabClick(nullptr);
            continue;
        }
        // Brings the application window up and restores it before any question is asked.
        ShowWindow(ui::Application->Handle(), SW_SHOW);
        ShowWindow(ui::Application->Handle(), SW_RESTORE);
        // Returning here leaves the devices after this one unread for this tick.
        if (!JobMayStart(*this)) {
            return;
        }
        if (AskQuestionOnOwnedBox(LookupText(*LangTable, kTextBackupQuestion)) == 1) {
            // A hotkey may have run a job while the question was open; its result gives way to
            // the backup asked for, as it does to a countdown's.
            CloseFinishedProgressPanel(*this);
            RunTriggerFunction(*this, root, DecimalText(function));
        }
    }
}
