/*
 * Reports drive letters that appear and disappear between polls. The constructor records the
 * current letter mask as the baseline, and each Poll first brings the drive table up to date.
 * Without a machine profile, Poll reads /proc/self/mounts and, only when its text differs from the
 * last copy, syncs the table's USB drives with the USB disks mounted now. With a profile, it
 * refreshes the devices instead. Poll then compares the table's letter mask with the previous one
 * and returns the letters added and removed.
 */
#include "platform/devices.h"
#include "platform/drive_notices.h"
#include "platform/drives.h"
#include "platform/machine.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace platform {

namespace {

std::string ReadMountTable()
{
    std::ifstream in("/proc/self/mounts");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Returns 0 when every letter from `from` to Z is taken; such a disk is then not mounted.
char16_t FirstFreeLetter(char16_t from)
{
    for (char16_t letter = from; letter <= u'Z'; ++letter) {
        if (!FindDrive(letter)) {
            return letter;
        }
    }
    return 0;
}

// Keeps the letters of USB disks that stay mounted, so that a new disk never renames another. A disk
// mounted again at the same folder keeps the letter with its new root, which no earlier job holds.
void SyncRealUsbDrives()
{
    const std::vector<Drive> mounted = RealUsbDrives(u'E');
    const auto isMounted = [&](const Drive& drive) {
        return std::any_of(mounted.begin(), mounted.end(),
                           [&](const Drive& m) { return m.hostFolder == drive.hostFolder; });
    };
    for (const Drive& drive : Drives()) {
        if (drive.bus == DriveBus::Usb && !isMounted(drive)) {
            UnmountDrive(drive.letter);
        }
    }
    // The table is read again after the unmounts, so only surviving drives can lend their letter
    // to a folder. FirstFreeLetter reads the live table, so letters given earlier in this loop
    // count as taken.
    const std::vector<Drive> kept = Drives();
    for (Drive drive : mounted) {
        const auto known =
            std::find_if(kept.begin(), kept.end(), [&](const Drive& k) { return k.hostFolder == drive.hostFolder; });
        drive.letter = known != kept.end() ? known->letter : FirstFreeLetter(u'E');
        // Mounts only new folders, or known folders whose root identity changed; unchanged disks
        // are left as they are.
        if (drive.letter != 0 && (known == kept.end() || !(known->root == drive.root))) {
            MountDrive(drive);
        }
    }
}

}  // namespace

DWORD DriveUnitMask()
{
    DWORD mask = 0;
    for (const Drive& drive : Drives()) {
        if (drive.letter >= u'A' && drive.letter <= u'Z') {
            // Each letter gets its own bit: C sets bit 2 (0x4), and E sets bit 4 (0x10).
            mask |= 1u << (drive.letter - u'A');
        }
    }
    return mask;
}

DriveChangeWatcher::DriveChangeWatcher()
    : known_(DriveUnitMask()), mountTable_(CurrentProfile() == nullptr ? ReadMountTable() : std::string())
{
}

DriveChange DriveChangeWatcher::Poll()
{
    if (CurrentProfile() == nullptr) {
        std::string table = ReadMountTable();
        if (table != mountTable_) {
            mountTable_ = std::move(table);
            SyncRealUsbDrives();
        }
    } else {
        RefreshDevices();
    }
    const DWORD now = DriveUnitMask();
    // For example, known 0x4 (C) and now 0x14 (C, E) give added 0x10 and removed 0.
    const DriveChange change{now & ~known_, known_ & ~now};
    known_ = now;
    return change;
}

}  // namespace platform
