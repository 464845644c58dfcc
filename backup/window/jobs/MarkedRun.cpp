/*
 * Maps a PC folder, or a folder that lists one kind's runs, to the run stamp a standing marker
 * names; empty when the folder is not this PC's on the marker's drive.
 */
#include "backup/window/jobs/MarkedRun.h"

#include "backup/base/BackupDriveLayout.h"
#include "backup/base/PathUtil.h"
#include "backup/engine/InterruptMarker.h"

std::u16string MarkedRunOf(const std::u16string& pcFolder, int kind)
{
    if (pcFolder.size() < 3) {
        return {};
    }
    // The first two characters are taken as the drive, so "E:\X" gives the root "E:\".
    const std::u16string root = pcFolder.substr(0, 2) + u"\\";
    // Another PC's folder on that drive holds no run of this PC's marker.
    if (pcFolder.substr(2) != PcBackupFolder(root, false, false).substr(2)) {
        return {};
    }
    return MarkedRunStamp(kind, root);
}

std::u16string MarkedRunIn(const std::u16string& runsFolder)
{
    const std::u16string parent = ParentFolderOf(runsFolder);
    if (LastComponentOf(runsFolder) == ManualFolderName()) {
        return MarkedRunOf(parent, JOB_KIND_MANUAL);
    }
    if (LastComponentOf(parent) == EasyFolderName()) {
        return MarkedRunOf(ParentFolderOf(parent), JOB_KIND_EASY);
    }
    return {};
}
