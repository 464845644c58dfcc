#pragma once
// A bench keeps the marker and the settings of its jobs in a home of its own, drive C:, so that a
// run neither finds nor leaves anything in the user's, and a backup has its marker's folder.

#include "platform/drives.h"
#include "platform/shell.h"

#include <filesystem>

inline void UseOwnHome(const std::filesystem::path& home)
{
    std::filesystem::create_directories(home / "AppData");
    platform::Drive drive;
    drive.letter = u'C';
    drive.hostFolder = home.string();
    platform::MountDrive(drive);
    platform::SetSpecialFolder(CSIDL_APPDATA, u"C:\\AppData");
}
